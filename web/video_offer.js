// video_offer.js -- "Save video", offered where the browser encodes video
//
// The browser's encoder (WebCodecs) is asked about each container's codec at
// the canvas's size; the controls go into the GIF's form, whose range fields
// are the video's too, for the containers it can encode, and none show where
// it encodes neither. The writer (video.js) and the container's muxer load at
// the first save.

// The containers of vantor-replay --video: VP9 in WebM, H.264 in MP4
// (constrained baseline, so no frame comes out of order), 8 bits, 4:2:0.
export const VideoFormats = [
  {ending: 'webm', label: 'WebM (VP9)',  codec: 'vp09.00.40.08', type: 'video/webm'},
  {ending: 'mp4',  label: 'MP4 (H.264)', codec: 'avc1.42E028',   type: 'video/mp4', avc: {format: 'avc'}},
];

export const VideoFramesPerSecond = 60;
const BitsPerPixel = 0.3;          // a frame's bits a pixel: ample for a few flat colours

// The encoder's settings for width x height frames, every every-th of 60 a second.
export function encoderConfig(format, width, height, every) {
  const framerate = VideoFramesPerSecond / every;
  const config = {codec: format.codec, width, height, framerate, latencyMode: 'quality',
                  bitrate: Math.round(BitsPerPixel * width * height * framerate)};
  if (format.avc)
    config.avc = format.avc;
  return config;
}

// Each format's encoder settings for width x height frames, every every-th.
function formatConfigs(width, height, every) {
  return VideoFormats.map((format) => encoderConfig(format, width, height, every));
}

// For each of configs, whether the browser encodes it, asked on this thread
// (video_probe.js asks the same in its worker).
function askEncoders(configs) {
  if (typeof VideoEncoder === 'undefined')
    return Promise.resolve(configs.map(() => false));
  return Promise.all(configs.map((config) => VideoEncoder.isConfigSupported(config)
    .then((answer) => answer.supported === true, () => false)));
}

// The same asked by a worker of its own (video_probe.js), so that the page's
// frames do not wait for the encoders' start; null where no worker answers.
function askEncodersInWorker(configs) {
  return new Promise((resolve) => {
    let worker;
    try {
      worker = new Worker('video_probe.js');
    } catch {
      resolve(null);
      return;
    }
    const answer = (answers) => {
      worker.terminate();
      resolve(answers);
    };
    worker.onmessage = (event) => answer(event.data);
    worker.onerror = () => answer(null);
    worker.postMessage(configs);
  });
}

const encodable = (answers) => VideoFormats.filter((_, i) => answers[i]);

// The formats whose encoder the browser has for width x height.
export async function encodableFormats(width, height, every = 1) {
  return encodable(await askEncoders(formatConfigs(width, height, every)));
}

// The same at the start: asked by the worker, here where it cannot answer.
async function encodableFormatsAtStart(width, height) {
  const configs = formatConfigs(width, height, 1);
  return encodable(await askEncodersInWorker(configs) ?? await askEncoders(configs));
}

function element(kind, properties) {
  return Object.assign(document.createElement(kind), properties);
}

// The controls at the end of form, when the browser encodes any format at the
// canvas's size: save(format) at "Save video", cancel() at its Cancel.
// body.dataset.videoFormats: the endings offered, blank-separated (empty: none).
export async function offerVideo(form, canvas, save, cancel) {
  const formats = await encodableFormatsAtStart(canvas.width, canvas.height);
  document.body.dataset.videoFormats = formats.map((f) => f.ending).join(' ');
  if (formats.length === 0)
    return;
  const choice = element('select', {id: 'video-format'});
  choice.setAttribute('aria-label', 'Video format');
  for (const format of formats)
    choice.appendChild(element('option', {value: format.ending, textContent: format.label}));
  const button = element('button', {id: 'video-save', type: 'button', textContent: 'Save video'});
  const progress = element('progress', {id: 'video-progress', hidden: true});
  progress.setAttribute('aria-label', 'Frames of the video written');
  const stop = element('button', {id: 'video-cancel', type: 'button', textContent: 'Cancel', hidden: true});
  stop.setAttribute('aria-label', 'Cancel the video');
  button.addEventListener('click', () => save(formats.find((f) => f.ending === choice.value)));
  stop.addEventListener('click', cancel);
  form.append(choice, button, progress, stop);
}
