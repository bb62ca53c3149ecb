// timeline.test.mjs -- the timeline's bookkeeping in node, against a stand-in
// program (fake_program.mjs): keys go in at their frames however the frames
// are reached, a jump runs its quiet stretches in one call each, saved states
// are taken and thinned as the recording grows, and a key in the past, undo
// and redo edit the recording.
import assert from 'node:assert/strict';
import test from 'node:test';

import {fakeProgram, loadRoles, MoveFrames} from './fake_program.mjs';

// The slices of many keys go through a MessageChannel while playing, which
// these tests never do; node's own would keep the process alive.
globalThis.MessageChannel = class {
  constructor() {
    this.port1 = {};
    this.port2 = {postMessage() {}};
  }
};
// The timeline cuts long runs of keys and long jumps into slices by the
// clock. These tests look at what it delivers, not when, so the clock stands
// still: however slow the machine, every run of keys and every jump goes at once.
Object.defineProperty(globalThis, 'performance', {value: {now: () => 0}, configurable: true, writable: true});
loadRoles();
const {createTimeline, FirstSpacing, MaxSaved} = await import('../../../web/timeline.js');

const code = (c) => c.charCodeAt(0);
const hooks = {print() {}, resetConsole() {}, changed() {}, ended() {}, refused() {}};

// A timeline started with these scripted keys ([frame, key]).
function started(keys = []) {
  const program = fakeProgram();
  const t = createTimeline(program, hooks, 20);
  t.start({keys: keys.map(([frame, key]) => ({frame, code: code(key)})), frames: null}, []);
  return {t, program};
}

// The keys that a run straight through to `frame` takes, and when.
function straight(keys, frame) {
  const {t, program} = started(keys);
  for (let f = 0; f < frame; f++)
    t.step(1);
  return program.taken;
}

const Keys = [[0, 'm'], [0, 'a'], [7, '1'], [300, '3'], [300, '4'], [1000, 'r'], [5000, '2']];

test('a jump delivers every key at its frame, as frames run one by one do', () => {
  for (const frame of [1, 7, 8, 299, 300, 301, 4999, 5000, 6000]) {
    const {t, program} = started(Keys);
    t.goTo(frame);
    assert.equal(t.pos, frame);
    assert.equal(program.frame, frame);
    assert.deepEqual(program.taken, straight(Keys, frame), `to frame ${frame}`);
  }
});

test('a jump runs the frames between keys and saved states in one call each', () => {
  const {t, program} = started(Keys);
  t.goTo(100000);
  assert.equal(program.framesRun, 100000);
  assert.equal(program.calls.draw, 1);
  const saves = Math.floor(100000 / FirstSpacing);
  // Each call ends at a key's frame or a saved state's; the frame before each
  // runs alone, and so do the frames of the three moves started, until each
  // comes to rest (the move list's frame of its end).
  const moving = 3 * MoveFrames;
  assert.ok(program.calls.simulateFrames <= saves + Keys.length + 1, `${program.calls.simulateFrames} calls`);
  assert.ok(program.calls.simulate <= saves + Keys.length + 1 + moving, `${program.calls.simulate} single frames`);
  assert.equal(t.saved.length, saves + 1);
  assert.ok(t.saved.every((s) => s.frame % FirstSpacing === 0));
});

test('going back restores the newest saved state before the frame', () => {
  const {t, program} = started(Keys);
  t.goTo(6000);
  for (const frame of [5000, 4999, 301, 300, FirstSpacing + 1, FirstSpacing, FirstSpacing - 1, 1, 0]) {
    const restores = program.calls.restore + program.calls.restart;
    const run = program.framesRun;
    t.goTo(frame);
    assert.equal(program.calls.restore + program.calls.restart, restores + 1, `to frame ${frame}`);
    assert.ok(program.framesRun - run <= FirstSpacing, `${program.framesRun - run} frames run back to ${frame}`);
    assert.deepEqual(program.taken, straight(Keys, frame).filter(([f]) => f <= frame), `back to frame ${frame}`);
    t.goTo(6000);
  }
});

test('past MaxSaved states the spacing doubles and every second one goes', () => {
  const {t, program} = started([[0, 'a']]);
  t.goTo(FirstSpacing * (MaxSaved + 1));
  assert.equal(t.spacing, 2 * FirstSpacing);
  assert.ok(t.saved.length <= MaxSaved + 1, `${t.saved.length} states`);
  assert.ok(t.saved.every((s) => s.frame % (2 * FirstSpacing) === 0));
  assert.equal(program.calls.release, MaxSaved + 1 - t.saved.length + 1);
});

test('a key in the past drops what followed it', () => {
  const {t, program} = started(Keys);
  t.goTo(2000);
  t.goTo(500);
  assert.ok(t.input(code('5')));
  assert.equal(t.end, 500);
  assert.deepEqual(t.events.map((e) => [e.frame, String.fromCharCode(e.code)]),
                   [...Keys.filter(([f]) => f < 500), [500, '5']]);
  assert.ok(t.saved.every((s) => s.frame <= 500));
  assert.deepEqual(program.taken[program.taken.length - 1], [500, code('5')]);
});

test('undo goes back to the last move that moved something, redo brings it back', () => {
  const {t} = started();
  t.input(code('1'));
  t.goTo(20);
  t.input(code('3'));                  // moves: the pieces are at rest again
  t.goTo(25);
  t.input(code('4'));                  // refused by the stand-in: the revolve still moves
  t.goTo(40);
  assert.ok(t.canUndo());
  assert.ok(t.undo());
  assert.deepEqual([t.pos, t.end, t.events.length], [20, 20, 1]);
  assert.ok(t.undo());
  assert.deepEqual([t.pos, t.events.length], [0, 0]);
  assert.ok(!t.canUndo());
  assert.ok(t.redo());
  assert.deepEqual([t.pos, t.events.length], [20, 1]);
  assert.ok(t.redo());
  assert.deepEqual([t.pos, t.end, t.events.length], [40, 40, 3]);
  assert.ok(!t.redo());
});

test('Esc among the keys ends the program at its frame', () => {
  const {t} = started([[10, '\x1b']]);
  t.goTo(50);
  assert.ok(t.ended);
  assert.equal(t.pos, 10);
});
