// fake_program.mjs -- the program's side of the page's modules for node: the
// key roles handed to program.js as the program hands them (a C string table
// in a little memory), and a stand-in program for the timeline whose state
// after frame F is the list of (frame, key) it took, so that two runs compare.
import {openProgram} from '../../../web/program.js';

// The rows of KeyRoles (control/keyboard.cpp).
const Roles = [['upper+', '1'], ['upper-', '2'], ['revolve', '3'], ['bottom+', '4'], ['bottom-', '5'],
               ['auto-play', 'a'], ['demo', 'd'], ['fastest', 'm'], ['default-speed', 'n'], ['faster', 'q'],
               ['slower', 'w'], ['reset-view', 'c'], ['reset', 'r'], ['reset', 'i'], ['stop', 's'], ['esc', '\x1b']];

// The roles into program.js, as openProgram reads them.
export function loadRoles() {
  const heap = new Uint8Array(1024);
  const names = [];
  let at = 0;
  for (const [name] of Roles) {
    names.push(at);
    heap.set(Buffer.from(name + '\0'), at);
    at += name.length + 1;
  }
  openProgram({
    HEAPU8: heap,
    _WebKeyRoleCount: () => Roles.length,
    _WebKeyRoleName: (i) => names[i],
    _WebKeyRoleCode: (i) => Roles[i][1].charCodeAt(0),
    _WebStateSize: () => 8,
  });
}

export const MoveFrames = 10;   // a move key moves the pieces for this many frames

// The timeline's program: frames, keys and saved states, counted. A move key
// at rest moves the pieces for MoveFrames frames; Esc ends the program.
export function fakeProgram() {
  const p = {
    frame: 0,
    taken: [],                  // [frame, code] of every key, in order
    movingUntil: 0,
    calls: {simulate: 0, simulateFrames: 0, draw: 0, save: 0, restore: 0, restart: 0, release: 0},
    framesRun: 0,
    moving: () => p.frame < p.movingUntil,
    moveDue: () => !p.moving(),     // no speed waits in the stand-in
    solved: () => p.taken.length === 0,
    key(code) {
      if (code === 27)
        throw {name: 'ExitStatus', status: 0};
      if ('12345'.includes(String.fromCharCode(code)) && !p.moving())
        p.movingUntil = p.frame + MoveFrames;
      p.taken.push([p.frame, code]);
    },
    simulate() { p.calls.simulate++; p.run(1); },
    simulateFrames(count) { p.calls.simulateFrames++; p.run(count); },
    draw() { p.calls.draw++; p.run(1); },
    run(count) { p.frame += count; p.framesRun += count; },
    prepareDraw() {},
    clearPicture() {},
    bufferOutput() {},
    save() {
      p.calls.save++;
      return {frame: p.frame, taken: p.taken.slice(), movingUntil: p.movingUntil};
    },
    restore(state) {
      p.calls.restore++;
      Object.assign(p, {frame: state.frame, taken: state.taken.slice(), movingUntil: state.movingUntil});
    },
    restart() {
      p.calls.restart++;
      Object.assign(p, {frame: 0, taken: [], movingUntil: 0});
    },
    release() { p.calls.release++; },
  };
  return p;
}
