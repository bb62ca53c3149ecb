// shared-program.js -- one program for every <vantor-player> of a page
//
// The by-hand program (vantor-manual.js) loads once, at the first player, and
// draws into a canvas of its own that is never shown. Each player is a
// session: its own program state (a few kilobytes), its own copy of the
// pieces' faces as its last frame compiled them, its palette and camera.
// Every call of a session's program first swaps its session in: the state of
// the one that ran last is saved and this one's restored. So each player's
// frames, pictures and console text are those of a page of its own. After a
// session draws, its picture is copied out of the shared canvas at once.
import {openProgram} from './program.js';

const Program = 'vantor-manual';
const Width = 800;                // the program's window, as on the page
const Height = 600;

let loading = null;               // the promise of the shared program
let owner = null;                 // the session whose state the program holds
const startBytes = [];            // what main printed: every session's start
const glCanvas = document.createElement('canvas');
glCanvas.width = Width;
glCanvas.height = Height;

// The program, loaded from the folder `base` (the players' script's own)
// the first time: resolves to its calls, or rejects with a reason.
export function loadProgram(base) {
  if (loading)
    return loading;
  loading = new Promise((resolve, reject) => {
    window.Module = {
      canvas: glCanvas,
      consoleWrite(bytes) {
        if (owner)
          owner.print(bytes);
        else
          startBytes.push(...bytes);
      },
      printErr: (text) => {
        if (!/^WARNING: using emscripten GL/.test(text))
          console.warn(text);
      },
      locateFile: (file) => new URL(file, base).href,
      noInitialRun: true,
      postRun: [() => {
        const calls = openProgram(window.Module);
        calls.start();
        resolve(calls);
      }],
      quit: (status, toThrow) => {
        throw toThrow;
      },
      onAbort: (what) => reject(new Error(`the program stopped: ${what}`)),
    };
    const tag = document.createElement('script');
    tag.src = new URL(`${Program}.js`, base).href;
    tag.onerror = () => reject(new Error(`${tag.src} did not load`));
    document.head.appendChild(tag);
  });
  return loading;
}

// What main printed, which starts every session's console.
export function programStart() {
  return Uint8Array.from(startBytes);
}

// A session of the shared program: the calls of program.js, each with the
// session swapped in first. session: {print(bytes), drew(canvas)}; its
// palette and camera are set with setPalette and setCamera.
export function openSession(shared, session) {
  const own = {state: null, faces: 0, palette: 0, yaw: 0, pitch: 0};

  function enter() {
    if (owner === session)
      return;
    if (owner)
      leave(owner);
    owner = session;
    if (own.state === null) {
      shared.restart();
      shared.prepareDraw();
    } else {
      shared.restore(own.state);
      shared.takeFaces(own.faces);
    }
    shared.setPalette(own.palette);
    shared.setCamera(own.yaw, own.pitch);
  }

  // The state and faces of the session that goes out, kept with it.
  function leave(session) {
    session.keep();
    owner = null;
  }

  // A saved state is a place in the program's memory: the one before goes back.
  session.keep = () => {
    if (own.state !== null)
      shared.release(own.state);
    own.state = shared.save();
    own.faces = shared.keepFaces(own.faces);
  };
  session.release = () => {
    if (owner === session)
      owner = null;
    if (own.state !== null)
      shared.release(own.state);
    own.state = null;
  };

  const calls = {};
  for (const [name, value] of Object.entries(shared)) {
    calls[name] = typeof value !== 'function' ? value : (...args) => {
      enter();
      return value(...args);
    };
  }
  calls.start = () => {};                 // main ran once, for all
  const drawn = (call) => (...args) => {
    enter();
    call(...args);
    session.drew(glCanvas);
  };
  calls.draw = drawn(shared.draw);
  calls.clearPicture = drawn(shared.clearPicture);
  calls.setPalette = (index) => {
    own.palette = index;
    if (owner === session)
      shared.setPalette(index);
  };
  calls.setCamera = (yaw, pitch) => {
    own.yaw = yaw;
    own.pitch = pitch;
    if (owner === session)
      shared.setCamera(yaw, pitch);
  };
  return calls;
}
