// video.js -- "Save video": a range of the timeline's frames as WebM (VP9) or MP4 (H.264)
//
// The video is the one vantor-replay --video A-B:FILE --every K --scale S
// writes: frames A, A + K, ... up to B from the GIF's form, the n-th of them
// starting at n * K / 60 s and lasting K / 60 s, scaled by the GIF's box
// filter and made into 4:2:0 planes by the program (WebVideo* of
// web/main.cpp). The browser's encoder (WebCodecs) compresses them as they
// come, and the container's muxer (webm-muxer.mjs or mp4-muxer.mjs, from the
// npm registry, as they are) writes the file. This module and the muxer load
// at the first save; the controls are video_offer.js's.
import {eachFrame, saveRange} from './gif.js';
export {cancel} from './gif.js';
import {encoderConfig, encodableFormats, VideoFramesPerSecond} from './video_offer.js';

const MaxQueued = 4;              // frames waiting in the encoder before the next is drawn
const KeyFrameSeconds = 2;        // a key frame at least this often: players seek to them
const Microseconds = 1e6;

// The pictures' colours as the program's planes hold them: BT.601 in studio
// range, of sRGB pictures.
const ColourSpace = {matrix: 'smpte170m', fullRange: false, primaries: 'bt709', transfer: 'iec61966-2-1'};

// Where the n-th kept frame starts, in microseconds, as WebCodecs counts.
function frameStart(n, every) {
  return Math.round(n * every * Microseconds / VideoFramesPerSecond);
}

// ---- the containers ----

// webm-muxer writes the segment's duration as the start of its last frame;
// the video lasts until the end of it, as the replay's do. The Duration
// element (0x4489, 8 bytes of float) is the Info's, near the file's start.
function setWebmDuration(bytes, lastStartMs, endMs) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  for (let at = 0; at + 11 <= Math.min(bytes.length, 1024); at++) {
    if (bytes[at] === 0x44 && bytes[at + 1] === 0x89 && bytes[at + 2] === 0x88 &&
        view.getFloat64(at + 3) === lastStartMs) {
      view.setFloat64(at + 3, endMs);
      return;
    }
  }
  throw new Error('the WebM file has no duration where expected');
}

// Each container: its muxer's module, the muxer for a video, the time it
// gives a frame (microseconds) and what the finished file still needs.
const Containers = {
  webm: {
    load: () => import('./webm-muxer.mjs'),
    open: (m, size, every) => new m.Muxer({target: new m.ArrayBufferTarget(),
      video: {codec: 'V_VP9', width: size.width, height: size.height, frameRate: VideoFramesPerSecond / every}}),
    // Matroska counts whole milliseconds: each start rounded to the nearest.
    time: (n, every) => Math.round(frameStart(n, every) / 1000) * 1000,
    finish(bytes, count, every) {
      setWebmDuration(bytes, Math.round(frameStart(count - 1, every) / 1000), frameStart(count, every) / 1000);
    },
  },
  mp4: {
    load: () => import('./mp4-muxer.mjs'),
    // A time scale of 60 a second: every start and duration exact.
    open: (m, size) => new m.Muxer({target: new m.ArrayBufferTarget(), fastStart: 'in-memory',
      video: {codec: 'avc', width: size.width, height: size.height, frameRate: VideoFramesPerSecond}}),
    time: frameStart,
    finish() {},
  },
};

// ---- writing ----

// One video being written: the encoder's chunks go into the muxer as they
// come, in order (no frame is reordered); add(n, planes) encodes kept frame n;
// finish() gives the file's bytes. An encoder's error is thrown at the next call.
async function openWriter(format, size, every) {
  const container = Containers[format.ending];
  const muxer = container.open(await container.load(), size, every);
  let chunks = 0;
  let failure = null;
  let wake = () => {};            // ends a wait for the encoder's queue: its error ends it too
  const encoder = new VideoEncoder({
    output: (chunk, meta) => muxer.addVideoChunk(chunk, meta, container.time(chunks++, every)),
    error: (error) => {
      failure = error;
      wake();
    },
  });
  encoder.configure(encoderConfig(format, size.width, size.height, every));
  const keyEvery = Math.max(1, Math.round(KeyFrameSeconds * VideoFramesPerSecond / every));
  const check = () => {
    if (failure !== null)
      throw new Error(`the encoder failed: ${failure.message}`);
  };
  return {
    async add(n, planes) {
      check();
      const frame = new VideoFrame(planes, {
        format: 'I420', codedWidth: size.codedWidth, codedHeight: size.codedHeight,
        visibleRect: {x: 0, y: 0, width: size.width, height: size.height},
        displayWidth: size.width, displayHeight: size.height,
        timestamp: frameStart(n, every), duration: frameStart(n + 1, every) - frameStart(n, every),
        colorSpace: ColourSpace});
      encoder.encode(frame, {keyFrame: n % keyEvery === 0});
      frame.close();
      while (encoder.encodeQueueSize > MaxQueued && failure === null) {
        await new Promise((done) => {
          wake = done;
          encoder.addEventListener('dequeue', done, {once: true});
        });
      }
      check();
    },
    async finish(count) {
      await encoder.flush();
      check();
      encoder.close();
      muxer.finalize();
      const bytes = new Uint8Array(muxer.target.buffer);
      container.finish(bytes, count, every);
      return bytes;
    },
    close() {
      if (encoder.state !== 'closed')
        encoder.close();
    },
  };
}

// The video's frames in format, each read just after it is drawn; null when cancelled.
async function writeVideo(timeline, canvas, format, options, progress) {
  const program = timeline.program;
  const size = program.video.start(canvas.width, canvas.height, options.scale);
  const planesLength = size.codedWidth * size.codedHeight * 3 / 2;
  const writer = await openWriter(format, size, options.every);
  try {
    let count = 0;
    const taken = await eachFrame(timeline, options, progress, (n, gl) => {
      gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE,
        program.video.pixels(canvas.width * canvas.height * 4));
      count = n + 1;
      return writer.add(n, program.video.frame(planesLength));
    });
    if (!taken)
      return null;
    const bytes = await writer.finish(count);
    return {bytes, name: `${document.body.dataset.program}-${options.first}-${options.last}.${format.ending}`,
            type: format.type,
            text: `${format.label} video of frames ${options.first} to ${options.last}` +
                  (options.every > 1 ? `, every ${options.every}` : '') +
                  `: ${count} frames of ${size.width} x ${size.height}, ${bytes.length} bytes.`};
  } finally {
    writer.close();
  }
}

// A size that the browser's encoder does not take, as a reason; else null.
async function refusal(timeline, canvas, format, options) {
  const size = timeline.program.video.start(canvas.width, canvas.height, options.scale);
  const formats = await encodableFormats(size.width, size.height, options.every);
  return formats.some((f) => f.ending === format.ending) ? null
    : `the browser's encoder takes no ${format.label} video of ${size.width} x ${size.height}`;
}

// The video of the form's range in format (video_offer.js), downloaded; the
// timeline back where it was; body.dataset.video as gif.js's saveRange says.
export function save(timeline, page, changed, format) {
  return saveRange(timeline, page, changed, 'video', {
    noun: 'video',
    refusal: (options) => refusal(timeline, page.canvas, format, options),
    write: (options, progress) => writeVideo(timeline, page.canvas, format, options, progress),
  });
}
