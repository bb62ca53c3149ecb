// gif.js -- "Save GIF": a range of the timeline's frames as a looping GIF
//
// The frames, their delays and the GIF's size are those of
// vantor-replay --gif A-B:FILE --every K --scale S: frames A, A + K, ... up
// to B, each shown K / 60 s in hundredths rounded from the GIF's start, so
// that rounding never adds up; scaled by the replay's box filter; the palette
// a frame's exact colours, or its 256 most frequent and the nearest of them.
// The page goes to frame A as the timeline's jumps do (the frames before it
// run without drawing), then draws each frame of the range and reads it back
// from the canvas at once. Each frame is encoded as it comes and dropped: the
// memory grows with the file only. The encoder (gifenc.esm.js, from the npm
// registry) and this module load at the first save (page weight); the form
// is the page's own (page.html.in).
import {GIFEncoder} from './gifenc.esm.js';
import {keysOf} from './program.js';

const FramesPerSecond = 60;       // the desktop's frame rate, as vantor-replay writes it
const MaxEvery = 39321;           // keeps a frame's delay within the GIF's 16 bits
const MaxPalette = 256;
const SliceMs = 40;               // frames in a row before the page has its turn: progress, Cancel

// ---- what vantor-replay writes ----

// Hundredths of a second, rounded, from the GIF's start to the end of n kept frames.
function gifTime(n, every) {
  return Math.floor((n * every * 100 + FramesPerSecond / 2) / FramesPerSecond);
}

function frameDelay(index, every) {
  return gifTime(index + 1, every) - gifTime(index, every);
}

function scaledSize(size, scale) {
  return Math.max(1, Math.round(size * scale));
}

// The first source index of each output box, then the end of the last.
function boxBounds(size, outSize) {
  const bounds = new Int32Array(outSize + 1);
  for (let i = 0; i <= outSize; i++)
    bounds[i] = Math.floor(i * size / outSize);
  return bounds;
}

// GL's picture (RGBA, bottom-up) as top-down RGB of the GIF's size: each
// pixel the rounded mean of its box of source pixels.
function scalePicture(rgba, width, height, out, outWidth, outHeight) {
  const columns = boxBounds(width, outWidth);
  const rows = boxBounds(height, outHeight);
  let o = 0;
  for (let y = 0; y < outHeight; y++) {
    for (let x = 0; x < outWidth; x++) {
      let r = 0, g = 0, b = 0;
      for (let sy = rows[y]; sy < rows[y + 1]; sy++) {
        let i = ((height - 1 - sy) * width + columns[x]) * 4;
        for (let sx = columns[x]; sx < columns[x + 1]; sx++, i += 4) {
          r += rgba[i];
          g += rgba[i + 1];
          b += rgba[i + 2];
        }
      }
      const count = (columns[x + 1] - columns[x]) * (rows[y + 1] - rows[y]);
      const half = Math.floor(count / 2);
      out[o++] = Math.floor((r + half) / count);
      out[o++] = Math.floor((g + half) / count);
      out[o++] = Math.floor((b + half) / count);
    }
  }
}

// Pixel counts by colour 0xRRGGBB, counted in runs.
function countColours(rgb) {
  const counts = new Map();
  let last = -1;
  let run = 0;
  for (let i = 0; i < rgb.length; i += 3) {
    const colour = (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    if (colour !== last && run > 0) {
      counts.set(last, (counts.get(last) || 0) + run);
      run = 0;
    }
    last = colour;
    run++;
  }
  counts.set(last, (counts.get(last) || 0) + run);
  return counts;
}

// All the colours when they fit, else the most frequent (ties to the lower colour); ascending.
function choosePalette(counts) {
  const byCount = Array.from(counts.entries()).sort((a, b) => b[1] - a[1] || a[0] - b[0]);
  return byCount.slice(0, MaxPalette).map((entry) => entry[0]).sort((a, b) => a - b);
}

function paletteHolds(palette, counts) {
  const held = new Set(palette);
  for (const colour of counts.keys())
    if (!held.has(colour))
      return false;
  return true;
}

function colourDistance(a, b) {
  let sum = 0;
  for (let shift = 0; shift <= 16; shift += 8) {
    const d = ((a >> shift) & 0xff) - ((b >> shift) & 0xff);
    sum += d * d;
  }
  return sum;
}

// The colour's own entry, else the nearest; ties go to the lower index.
function paletteIndex(palette, colour) {
  const exact = palette.indexOf(colour);
  if (exact >= 0)
    return exact;
  let best = 0;
  for (let i = 1; i < palette.length; i++)
    if (colourDistance(palette[i], colour) < colourDistance(palette[best], colour))
      best = i;
  return best;
}

function indexPixels(rgb, palette, indices) {
  const known = new Map();
  for (let i = 0, p = 0; i < rgb.length; i += 3, p++) {
    const colour = (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    let index = known.get(colour);
    if (index === undefined) {
      index = paletteIndex(palette, colour);
      known.set(colour, index);
    }
    indices[p] = index;
  }
}

const asTriples = (palette) => palette.map((c) => [c >> 16, (c >> 8) & 0xff, c & 0xff]);

// One GIF being written: the screen takes the first frame's palette; a
// later frame carries its own only when it has colours the screen's lacks.
function makeWriter(width, height) {
  const encoder = GIFEncoder();
  const indices = new Uint8Array(width * height);
  let screen = null;
  return {
    add(rgb, delay) {
      const counts = countColours(rgb);
      let own = null;
      if (screen === null)
        own = screen = choosePalette(counts);
      else if (!paletteHolds(screen, counts))
        own = choosePalette(counts);
      indexPixels(rgb, own || screen, indices);
      // The encoder takes milliseconds and rounds them to hundredths: exact for whole hundredths.
      encoder.writeFrame(indices, width, height,
        {palette: own && asTriples(own), delay: delay * 10, repeat: 0, dispose: 1});
    },
    finish() {
      encoder.finish();
      return encoder.bytesView();
    },
  };
}

// ---- saving ----

const field = (id) => document.getElementById(id);
const whole = (text) => (/^[0-9]+$/.test(text) ? Number(text) : NaN);
let cancelled = false;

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
// default; or {error}.
function readOptions(timeline) {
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
  if (!(options.every >= 1 && options.every <= MaxEvery))
    return {error: `every is a whole number from 1 to ${MaxEvery}`};
  if (!(options.scale > 0 && options.scale <= 1))
    return {error: 'the scale is a decimal above 0 up to 1'};
  return options;
}

function download(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/gif'}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

const nextTurn = () => new Promise((done) => setTimeout(done, 0));

// Frames first, first + every, ... up to last, each read just after it is
// drawn; null when cancelled.
async function writeFrames(timeline, gl, canvas, options, progress) {
  const outWidth = scaledSize(canvas.width, options.scale);
  const outHeight = scaledSize(canvas.height, options.scale);
  const writer = makeWriter(outWidth, outHeight);
  const rgba = new Uint8Array(canvas.width * canvas.height * 4);
  const rgb = new Uint8Array(outWidth * outHeight * 3);
  const count = Math.floor((options.last - options.first) / options.every) + 1;
  progress.max = count;
  let slice = performance.now();
  for (let kept = 0; kept < count; kept++) {
    if (cancelled)
      return null;
    const frame = options.first + kept * options.every;
    timeline.goTo(frame, kept === 0);       // the first afresh: a frame drawn now, not one shown before
    if (timeline.ended || timeline.pos !== frame)
      throw new Error(`the program did not reach frame ${frame}`);
    gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
    scalePicture(rgba, canvas.width, canvas.height, rgb, outWidth, outHeight);
    writer.add(rgb, frameDelay(kept, options.every));
    progress.value = kept + 1;
    if (performance.now() - slice >= SliceMs) {
      await nextTurn();
      slice = performance.now();
    }
  }
  return {bytes: writer.finish(), count};
}

export function cancel() {
  cancelled = true;
}

// The GIF of the form's range, downloaded; the timeline back where it was.
// body.dataset.gif: writing, then saved, cancelled or failed. page:
// {showMessage(text, isError), canvas}; changed() after each change of state.
export async function save(timeline, page, changed) {
  const body = document.body;
  if (body.dataset.gif === 'writing' || timeline.ended)
    return;
  const options = readOptions(timeline);
  if (options.error) {
    page.showMessage(`Save GIF: ${options.error}; no GIF.`, true);
    body.dataset.gif = 'refused';
    return;
  }
  timeline.pause();
  const back = timeline.pos;
  const progress = field('gif-progress');
  cancelled = false;
  progress.value = 0;
  progress.hidden = field('gif-cancel').hidden = false;
  field('gif-save').disabled = true;
  body.dataset.gif = 'writing';
  changed();
  let outcome = 'failed';
  try {
    const written = await writeFrames(timeline, timeline.program.glContext(), page.canvas, options, progress);
    if (written === null) {
      outcome = 'cancelled';
      page.showMessage('Save GIF: cancelled; no GIF.');
    } else {
      outcome = 'saved';
      download(written.bytes, `${body.dataset.program}-${options.first}-${options.last}.gif`);
      page.showMessage(`GIF of frames ${options.first} to ${options.last}` +
                       (options.every > 1 ? `, every ${options.every}` : '') +
                       `: ${written.count} frames, ${written.bytes.length} bytes.`);
    }
  } catch (error) {
    page.showMessage(`Save GIF: ${error.message}; no GIF.`, true);
  } finally {
    progress.hidden = field('gif-cancel').hidden = true;
    field('gif-save').disabled = false;
    body.dataset.gif = outcome;
    timeline.goTo(back, true);
    changed();
  }
}
