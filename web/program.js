// program.js -- the program's WebAssembly functions (web/main.cpp), each
// wrapped here once, and the one text codec between the page and the
// program: UTF-8 both ways.
//
// openProgram(Module) once the program has loaded gives the calls; the key
// roles come with it (keyRoles), so that the page names a key by what it
// does (keyOf('revolve')) and never by its code. Nothing here reads the page.

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8');

// A string as the program's bytes.
export function encodeText(text) {
  return encoder.encode(text);
}

// The program's bytes as a string.
export function decodeText(bytes) {
  return decoder.decode(bytes);
}

// A decoder for a stream of runs of bytes: a character split between two
// runs comes out whole with the second. reset() forgets a split one.
export function makeStreamDecoder() {
  let stream = new TextDecoder('utf-8');
  return {
    decode: (bytes) => stream.decode(bytes, {stream: true}),
    reset() {
      stream = new TextDecoder('utf-8');
    },
  };
}

// The key roles, by name: every key of each (reset has two), the first its own.
const roleKeys = new Map();

function readKeyRoles(Module) {
  roleKeys.clear();
  for (let i = 0; i < Module._WebKeyRoleCount(); i++) {
    const name = cString(Module, Module._WebKeyRoleName(i));
    if (!roleKeys.has(name))
      roleKeys.set(name, []);
    roleKeys.get(name).push(Module._WebKeyRoleCode(i));
  }
}

// The keys of a role; throws for a role the program does not have.
export function keysOf(role) {
  const keys = roleKeys.get(role);
  if (keys === undefined)
    throw new Error(`the program has no key role '${role}'`);
  return keys;
}

export function keyOf(role) {
  return keysOf(role)[0];
}

export const MoveRoles = ['upper+', 'upper-', 'revolve', 'bottom+', 'bottom-'];

// A C string in the program's memory.
function cString(Module, pointer) {
  const heap = Module.HEAPU8;
  let end = pointer;
  while (heap[end] !== 0)
    end++;
  return decodeText(heap.subarray(pointer, end));
}

// Key codes as the program's text of them, and back: each key one byte. The
// codes go to fromCharCode in pieces that its argument list takes.
function keysText(keys) {
  let text = '';
  for (let i = 0; i < keys.length; i += 8192)
    text += String.fromCharCode.apply(null, keys.slice(i, i + 8192));
  return text;
}

function keyCodes(text) {
  return Array.from(text, (c) => c.charCodeAt(0));
}

// The program's calls. Throws ExitStatus out of key() on Esc.
export function openProgram(Module) {
  readKeyRoles(Module);
  // Saved states stay in the program's memory, in blocks of StatesPerBlock
  // (one allocation for many): a state is its address there, and a released
  // one is the next save's.
  const stateSize = Module._WebStateSize();
  const StatesPerBlock = 64;
  let block = 0;
  let blockUsed = StatesPerBlock;
  const spareStates = [];

  function stateSlot() {
    if (spareStates.length > 0)
      return spareStates.pop();
    if (blockUsed === StatesPerBlock) {
      block = Module._malloc(stateSize * StatesPerBlock);
      blockUsed = 0;
    }
    return block + stateSize * blockUsed++;
  }

  function writeText(text) {
    const bytes = encodeText(text);
    Module.HEAPU8.set(bytes, Module._WebTextBuffer(bytes.length));
  }

  const calls = {
    // ---- the frame cycle ----
    start: () => Module.callMain([]),
    draw: () => Module._WebFrame(),
    simulate: () => Module._WebSimulateFrame(),
    simulateFrames: (count) => Module._WebSimulateFrames(count),     // that many, in one call
    key: (code) => Module._WebKey(code),
    moving: () => Module._WebPiecesMoving() !== 0,
    moveDue: () => Module._WebSequenceMoveDue() !== 0,   // a sequence's next move may go in now
    restart: () => Module._WebRestart(),
    prepareDraw: () => Module._WebCompileList(),
    clearPicture: () => Module._WebClearPicture(),
    bufferOutput: (on) => Module._WebBufferOutput(on ? 1 : 0),
    save() {
      const at = stateSlot();
      Module._WebSaveState(at);
      return at;
    },
    restore: (at) => Module._WebRestoreState(at),
    release: (at) => spareStates.push(at),            // a saved state no longer kept
    stateBytes() {              // the program's state now as bytes of its own (for the solver's worker)
      const at = calls.save();
      const bytes = Module.HEAPU8.slice(at, at + stateSize);
      calls.release(at);
      return bytes;
    },
    // Frames run from a copy of the state with the output muted, then the
    // state as it was: the engine compiles the frame's steps for speed before
    // the first long jump needs them.
    warmUp(frames) {
      const write = Module.consoleWrite;
      Module.consoleWrite = () => {};
      try {
        Module._WebWarmUp(frames);
      } finally {
        Module.consoleWrite = write;
      }
    },

    keepFaces: (list) => Module._WebKeepFaces(list) >>> 0,     // the faces compiled, into a list of the caller's
    takeFaces: (list) => Module._WebTakeFaces(list),
    runLimit: () => Module._WebRunLimit(),

    glContext: () => Module.ctx,          // the canvas's WebGL context, as the runtime made it

    // ---- the page's camera ----
    setCamera: (yaw, pitch) => Module._WebSetCamera(yaw, pitch),
    redraw: () => Module._WebRedraw(),

    // ---- the colours drawn, by palette name; the diagram of the picture shown ----
    palettes: () => Array.from({length: Module._WebPaletteCount()}, (_, i) => cString(Module, Module._WebPaletteName(i))),
    setPalette: (index) => Module._WebSetPalette(index),
    diagram: (frame) => cString(Module, Module._WebDiagram(frame)) || null,   // null: a piece moves there

    // ---- the key table: [{code, typed, words}] in the order of the buttons ----
    keyTable() {
      return Array.from({length: Module._WebKeyCount()}, (_, i) => ({
        code: Module._WebKeyCode(i),
        typed: cString(Module, Module._WebKeyTyped(i)),
        words: cString(Module, Module._WebKeyWords(i)),
      }));
    },

    // ---- the notation and the puzzle's state, both silent ----
    read(text) {
      writeText(text);
      if (!Module._WebReadNotation())
        return {error: cString(Module, Module._WebNotationText())};
      const keys = keyCodes(cString(Module, Module._WebNotationKeys()));
      return {keys, columns: keys.map((_, i) => Module._WebNotationColumn(i))};
    },
    notation(keys) {
      writeText(keysText(keys));
      return cString(Module, Module._WebWriteNotation());
    },
    blockers() {       // null while a move is under way: no key would move now
      const count = Module._WebPiecesMoving() ? -1 : Module._WebRevolveBlockers();
      if (count < 0)
        return null;
      return Array.from({length: count}, (_, i) => Module._WebRevolveBlocker(i));
    },
    solved: () => Module._WebPuzzleSolved() !== 0,
    solve() {         // the keys back to solved, fast; null when a piece stands part of the way
      const keys = cString(Module, Module._WebSolve(0, 60));
      if (!Module._WebSolutionFound())
        return null;
      return {keys: keyCodes(keys), length: Module._WebSolutionLength(), proven: Module._WebSolutionProven() !== 0};
    },
    // ---- Save GIF: the replay's frame rules (picture/gif_frames.h) ----
    gif: {
      maxEvery: () => Module._WebGifMaxEvery(),
      start: (width, height, scale, every) => Module._WebGifStart(width, height, scale, every),
      pixels(length) {          // where the next frame's picture goes: RGBA, bottom-up
        const at = Module._WebGifPixels();
        return Module.HEAPU8.subarray(at, at + length);
      },
      add: () => Module._WebGifAdd(),     // the number of images ready
      end: () => Module._WebGifEnd(),
      image(i) {                // ready image i, its palette (RGB triples) and indices copied out
        const at = Module._WebGifImage(i) >> 2;
        const [left, top, width, height, delay, own, entries, colours, indices] = Module.HEAP32.subarray(at, at + 9);
        return {left, top, width, height, delay, own: own !== 0,
                colours: Module.HEAPU8.slice(colours, colours + 3 * entries),
                indices: Module.HEAPU8.slice(indices, indices + width * height)};
      },
    },

    // ---- Save video: the GIF's box filter, then I420 planes (web/video_frames.h) ----
    video: {
      start(width, height, scale) {   // the video's sizes: its picture's, and its planes' (even)
        const at = Module._WebVideoStart(width, height, scale) >> 2;
        const [, , videoWidth, videoHeight, codedWidth, codedHeight] = Module.HEAP32.subarray(at, at + 6);
        return {width: videoWidth, height: videoHeight, codedWidth, codedHeight};
      },
      pixels(length) {          // where the next frame's picture goes: RGBA, bottom-up
        const at = Module._WebVideoPixels();
        return Module.HEAPU8.subarray(at, at + length);
      },
      frame(length) {           // the picture scaled and as planes: Y, U, V
        const at = Module._WebVideoFrame();
        return Module.HEAPU8.subarray(at, at + length);
      },
    },

    scramble(high, low) {
      const keys = cString(Module, Module._WebScramble(high >>> 0, low >>> 0));
      writeText(keys);
      return {keys: keyCodes(keys), length: Module._WebFaceLength()};
    },
  };
  return calls;
}
