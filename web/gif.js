// gif.js -- "Save GIF": a range of the timeline's frames as a looping GIF
//
// The GIF is the one vantor-replay --gif A-B:FILE --every K --scale S writes:
// which frames are kept and how long each shows, the box filter, the palette,
// the nearest colours and the changed rectangles are the program's own
// (picture/gif_frames.cpp, through WebGif* of web/main.cpp); here are the
// form, the progress and the encoder, and the saving of a range, which the
// video (video.js) shares. The page goes to frame A as the
// timeline's jumps do (the frames before it run without drawing), then draws
// each frame of the range and reads it back from the canvas at once. Each
// image is encoded as it comes ready and dropped: the memory grows with the
// file only. The encoder (gifenc.esm.js, from the npm registry) and this
// module load at the first save (page weight); the form is the page's own
// (page.html.in).
import {GIFEncoder} from './gifenc.esm.js';
import {keysOf} from './program.js';

const SliceMs = 40;               // frames in a row before the page has its turn: progress, Cancel

// ---- the encoder ----

// The encoder writes every image at the screen's corner: the image
// descriptor (after the 8 bytes of its delay's block) gets its place here.
function placeImage(bytes, at, left, top) {
  if (bytes[at + 8] !== 0x2c)
    throw new Error('the encoder wrote no image where expected');
  bytes[at + 9] = left & 0xff;
  bytes[at + 10] = left >> 8;
  bytes[at + 11] = top & 0xff;
  bytes[at + 12] = top >> 8;
}

function colourTriples(bytes) {
  const triples = [];
  for (let i = 0; i < bytes.length; i += 3)
    triples.push([bytes[i], bytes[i + 1], bytes[i + 2]]);
  return triples;
}

// One GIF being written of a width x height canvas at scale, every every-th
// frame: pixels() is where the next frame's picture goes (RGBA, bottom-up, as
// readPixels gives it), add() takes it, finish() gives the GIF's bytes.
export function makeWriter(program, width, height, scale, every) {
  program.gif.start(width, height, scale, every);
  const encoder = GIFEncoder();
  let first = true;
  let images = 0;
  const put = (count) => {
    for (let i = 0; i < count; i++) {
      const image = program.gif.image(i);
      const palette = first || image.own ? colourTriples(image.colours) : null;
      const start = encoder.bytesView().length;
      // The encoder takes milliseconds and rounds them to hundredths: exact for whole hundredths.
      encoder.writeFrame(image.indices, image.width, image.height,
        {palette, delay: image.delay * 10, repeat: 0, dispose: 1});
      if (!first)
        placeImage(encoder.bytesView(), start, image.left, image.top);
      first = false;
      images++;
    }
  };
  return {
    pixels: () => program.gif.pixels(width * height * 4),
    add() {
      put(program.gif.add());
    },
    images: () => images,
    finish() {
      put(program.gif.end());
      encoder.finish();
      return encoder.bytesView();
    },
  };
}

// ---- saving ----

const field = (id) => document.getElementById(id);
const whole = (text) => (/^[0-9]+$/.test(text) ? Number(text) : NaN);
let cancelled = false;
let writing = null;               // the timeline of the GIF being written

// By default the moves just played: from the frame after the first move key
// since the last reset key, else from frame 1, to the newest frame.
function defaultRange(timeline) {
  const resetKeys = new Set(keysOf('reset'));
  let start = null;
  for (const e of timeline.events) {
    if (e.frame >= timeline.end)
      break;
    if (resetKeys.has(e.code))
      start = null;
    else if (e.started && start === null)
      start = e.frame + 1;
  }
  return {first: start === null ? 1 : start, last: timeline.end};
}

// The range and options as vantor-replay reads them, an empty field its
// default; or {error}. The video's (video.js) too.
export function readOptions(timeline, maxEvery) {
  const range = defaultRange(timeline);
  const value = (id) => field(id).value.trim();
  const options = {
    first: value('gif-first') === '' ? range.first : whole(value('gif-first')),
    last: value('gif-last') === '' ? range.last : whole(value('gif-last')),
    every: value('gif-every') === '' ? 1 : whole(value('gif-every')),
    scale: value('gif-scale') === '' ? 1 : (/^[0-9]*\.?[0-9]+$/.test(value('gif-scale')) ? Number(value('gif-scale')) : NaN),
  };
  if (!(options.first >= 1 && options.first <= timeline.end))
    return {error: `the first frame is a whole number from 1 to ${timeline.end}, the newest frame`};
  if (!(options.last >= options.first && options.last <= timeline.end))
    return {error: `the last frame is a whole number from ${options.first} to ${timeline.end}, the newest frame`};
  if (!(options.every >= 1 && options.every <= maxEvery))
    return {error: `every is a whole number from 1 to ${maxEvery}`};
  if (!(options.scale > 0 && options.scale <= 1))
    return {error: 'the scale is a decimal above 0 up to 1'};
  return options;
}

export function download(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

const nextTurn = () => new Promise((done) => setTimeout(done, 0));

// Frames first, first + every, ... up to last, each handed to take(taken,
// gl) just after it is drawn (take may wait); false when cancelled. The
// video's (video.js) too.
export async function eachFrame(timeline, options, progress, take) {
  const gl = timeline.program.glContext();
  const count = Math.floor((options.last - options.first) / options.every) + 1;
  progress.max = count;
  let slice = performance.now();
  for (let taken = 0; taken < count; taken++) {
    if (cancelled)
      return false;
    const frame = options.first + taken * options.every;
    await timeline.goTo(frame, taken === 0);     // the first afresh: a frame drawn now, not one shown before
    if (cancelled)
      return false;
    if (timeline.ended || timeline.pos !== frame)
      throw new Error(`the program did not reach frame ${frame}`);
    await take(taken, gl);
    progress.value = taken + 1;
    if (performance.now() - slice >= SliceMs) {
      await nextTurn();
      slice = performance.now();
    }
  }
  return true;
}

export function cancel() {
  cancelled = true;
  if (writing)
    writing.cancelJump();         // a far first frame: its jump stops too
}

// The form's range saved as a kind of file ('gif', or 'video' for video.js,
// with the controls kind-save, kind-progress and kind-cancel), downloaded;
// the timeline back where it was. body.dataset[kind]: writing, then saved,
// cancelled, refused or failed. page: {showMessage(text, isError), canvas};
// changed() after each change of state. how: {noun, refusal(options): why
// not, or null (may wait), write(options, progress): {bytes, name, type,
// text}, or null when cancelled}.
export async function saveRange(timeline, page, changed, kind, how) {
  const body = document.body;
  if (body.dataset.gif === 'writing' || body.dataset.video === 'writing' || timeline.ended || timeline.jumping)
    return;                       // a long jump runs: its Cancel first
  const options = readOptions(timeline, timeline.program.gif.maxEvery());
  const refusal = options.error || await how.refusal(options);
  if (refusal) {
    page.showMessage(`Save ${how.noun}: ${refusal}; no ${how.noun}.`, true);
    body.dataset[kind] = 'refused';
    return;
  }
  timeline.pause();
  const back = timeline.pos;
  const progress = field(`${kind}-progress`);
  cancelled = false;
  writing = timeline;
  progress.value = 0;
  progress.hidden = field(`${kind}-cancel`).hidden = false;
  field(`${kind}-save`).disabled = true;
  body.dataset[kind] = 'writing';
  changed();
  let outcome = 'failed';
  try {
    const written = await how.write(options, progress);
    if (written === null) {
      outcome = 'cancelled';
      page.showMessage(`Save ${how.noun}: cancelled; no ${how.noun}.`);
    } else {
      outcome = 'saved';
      download(written.bytes, written.name, written.type);
      page.showMessage(written.text);
    }
  } catch (error) {
    page.showMessage(`Save ${how.noun}: ${error.message}; no ${how.noun}.`, true);
  } finally {
    progress.hidden = field(`${kind}-cancel`).hidden = true;
    field(`${kind}-save`).disabled = false;
    writing = null;
    body.dataset[kind] = outcome;
    await timeline.goTo(back, true);
    changed();
  }
}

// The GIF's frames, each read just after it is drawn; null when cancelled.
async function writeGif(timeline, canvas, options, progress) {
  const writer = makeWriter(timeline.program, canvas.width, canvas.height, options.scale, options.every);
  const taken = await eachFrame(timeline, options, progress, (_, gl) => {
    gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, writer.pixels());
    writer.add();
  });
  if (!taken)
    return null;
  const bytes = writer.finish();
  return {bytes, name: `${document.body.dataset.program}-${options.first}-${options.last}.gif`, type: 'image/gif',
          text: `GIF of frames ${options.first} to ${options.last}` + (options.every > 1 ? `, every ${options.every}` : '') +
                `: ${writer.images()} frames, ${bytes.length} bytes.`};
}

// The GIF of the form's range, downloaded; body.dataset.gif as saveRange says.
export function save(timeline, page, changed) {
  return saveRange(timeline, page, changed, 'gif',
    {noun: 'GIF', refusal: () => null, write: (options, progress) => writeGif(timeline, page.canvas, options, progress)});
}
