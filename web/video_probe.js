// video_probe.js -- the browser's video encoders asked about off the page's
// main thread
//
// A classic worker. The first question to the encoders starts the browser's
// media code, which held the page's main thread for 40 to 80 ms in headless
// chromium, in the middle of the first frames. In: the encoder configurations
// (video_offer.js). Out: for each, whether the browser encodes it; null where
// a worker has no WebCodecs, and the page asks on its main thread instead.
'use strict';
onmessage = (event) => {
  if (typeof VideoEncoder === 'undefined') {
    postMessage(null);
    return;
  }
  Promise.all(event.data.map((config) => VideoEncoder.isConfigSupported(config)
    .then((answer) => answer.supported === true, () => false)))
    .then((answers) => postMessage(answers));
};
