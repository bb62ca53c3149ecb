// links.test.mjs -- the page's address in node: the events of a link written
// and read back, the script of key=, frames=, at=, end= and moves=, and the
// refusals of bad values.
import assert from 'node:assert/strict';
import test from 'node:test';

import {parseAddress, parseEvents, withKeyCodes, writeEvents} from '../../../web/links.js';
import {loadRoles} from './fake_program.mjs';

loadRoles();
const MaxFrames = 10000000;
const code = (c) => c.charCodeAt(0);

test('events are written as frames since the previous one and the key', () => {
  const events = [{frame: 0, code: code('p')}, {frame: 0, code: code('m')}, {frame: 16, code: code('3')},
                  {frame: 34, code: code('1')}, {frame: 82, code: code('5')}, {frame: 170, code: code('o')}];
  assert.equal(writeEvents(events), 'p,m,163,181,485,88o');
});

test('events read back as they were written, every byte value and Esc', () => {
  const events = [];
  for (let byte = 1; byte < 256; byte++) {
    if (byte !== 27)
      events.push({frame: byte * 3, code: byte});
  }
  events.push({frame: 256 * 3, code: 27});    // Esc ends the run: nothing may follow it
  const read = parseEvents(writeEvents(events), MaxFrames);
  assert.deepEqual(withKeyCodes(read.events), events);
  assert.equal(writeEvents([{frame: 5, code: 27}, {frame: 5, code: code(',')}]), '5esc,~2c');
});

test('a bad entry is refused with its place', () => {
  for (const [list, error] of [
    ['p,!', /expected one of A-Z/],
    ['p,(x:1)', /unknown event kind 'x'/],
    [`${MaxFrames}p,1q`, /frame beyond/],
  ])
    assert.match(parseEvents(list, MaxFrames).error, error);
});

test('the script of key= is sorted by frame, stable within one; a key after esc is refused', () => {
  const script = parseAddress('?key=5:b&key=0:p&key=7:esc&key=5:a&frames=9', MaxFrames);
  assert.equal(script.error, undefined);
  assert.deepEqual(script.keys, [{frame: 0, code: code('p')}, {frame: 5, code: code('b')},
                                 {frame: 5, code: code('a')}, {frame: 7, role: 'esc'}]);
  assert.equal(script.frames, 9);
  assert.equal(script.link, false);
  assert.match(parseAddress('?key=5:b&key=2:esc&frames=9', MaxFrames).error, /comes after key=2:esc/);
});

test('a link: its events, at and end', () => {
  const link = parseAddress('?keys=p,m,163&at=10&end=40', MaxFrames);
  assert.deepEqual([link.at, link.end, link.link, link.keys.length], [10, 40, true, 3]);
});

test('bad addresses are refused in one line', () => {
  for (const [search, error] of [
    ['?frames=abc', 'frames=abc: not a whole number from 0 to 10000000'],
    ['?frames=5&frames=6', 'frames=6: frames given more than once'],
    ['?key=3', 'key=3: expected N:C'],
    ['?key=0:ab', "key=0:ab: unknown key 'ab' (one character or esc)"],
    ['?key=0:a&keys=a', 'key= and keys= do not mix: one list of keys'],
    ['?frames=1&at=1', 'frames= and at= do not mix: one frame to stop at'],
    ['?end=5', 'end=5: only with keys= and at='],
    ['?keys=9a&at=1&end=5', 'end=5: before the last event (frame 9) or at='],
    ['?key=7:a&frames=5', 'key=7:a: frame 7 is beyond frames=5'],
    ['?nothing=1', "unknown parameter 'nothing' (only key=N:C, frames=N, keys=LIST, at=N, end=N, moves=SEQ, view=Y,P and palette=P)"],
  ])
    assert.equal(parseAddress(search, MaxFrames).error, error, search);
});
