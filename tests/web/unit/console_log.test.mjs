// console_log.test.mjs -- the console text that the timeline keeps for its
// jumps (console_log.js), in node: runs of output read whole against the same bytes one by
// one, going back to a point and printing the same again, printing other
// text there, the panel's newest lines, characters of several bytes cut
// between runs and the bound on what is kept.
import assert from 'node:assert/strict';
import test from 'node:test';

import {makeLog} from '../../../web/console_log.js';

const utf8 = (bytes) => new TextDecoder().decode(bytes);     // the page's text of the program's bytes

const check = (condition, message) => assert.ok(condition, message);

let seed = 7;
function random(n) {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed % n;
}

// Some output: lines of 0 to 30 characters, the last one open.
function output(lines) {
  const parts = [];
  for (let i = 0; i < lines; i++)
    parts.push('x'.repeat(random(30)) + String.fromCharCode(97 + random(26)) + (i < lines - 1 ? '\n' : ''));
  return Buffer.from(parts.join(''), 'latin1');
}

// The bytes given as runs of 1 to `longest` bytes, as the program writes them.
function feed(log, bytes, byByte, longest = 40) {
  for (let i = 0; i < bytes.length;) {
    const run = new Uint8Array(bytes.subarray(i, i + 1 + random(longest)));
    if (byByte)
      for (const byte of run)
        log.add(byte);
    else
      log.addRun(run);
    i += run.length;
  }
}

function panelText(panel) {
  return panel.lines.map((line) => line + '\n').join('') + panel.open;
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

test('runs of output keep the text that the same bytes one by one keep; going back prints over it', () => {
  for (let trial = 0; trial < 50; trial++) {
    const first = output(1 + random(200));
    const whole = makeLog(50);
    const bytes = makeLog(50);
    feed(whole, first, false);
    feed(bytes, first, true);
    check(same(whole.panel(), bytes.panel()), `trial ${trial}: runs and bytes keep other text`);
    const text = utf8(first);
    const newest = text.split('\n').slice(-51).join('\n');
    check(panelText(whole.panel()) === newest, `trial ${trial}: the panel is not the newest 50 lines and the open one`);

    // Back to a point, the same output again: the cursor goes over the known text.
    const point = whole.point();
    const again = output(1 + random(50));
    feed(whole, again, false);
    const after = whole.panel();
    const version = whole.version;
    check(whole.seek(point), `trial ${trial}: a point of the known text refused`);
    feed(whole, again, false);
    check(same(whole.panel(), after) && whole.version === version,
      `trial ${trial}: the same output after going back changed the kept text`);

    // Back to the point, other output: the known text ends where it differs.
    whole.seek(point);
    const other = Buffer.concat([Buffer.from('other line\n'), output(3)]);
    feed(whole, other, false);
    const expected = (text + utf8(other)).split('\n').slice(-51).join('\n');
    check(panelText(whole.panel()) === expected, `trial ${trial}: other output after going back is not what the panel shows`);
    check(whole.version > version, `trial ${trial}: other output did not mark the kept text as changed`);
  }

});

// Big runs, as the program's buffered output during a jump gives them, of every
// byte value, partly over known text: the same text as byte by byte.
test('big runs of every byte value, partly over known text', () => {
  for (let trial = 0; trial < 5; trial++) {
    const wide = Buffer.from(Array.from({length: 200000}, () => (random(40) === 0 ? 10 : random(256))));
    const runs = makeLog(3000);
    const bytes = makeLog(3000);
    feed(runs, wide, false, 70000);
    feed(bytes, wide, true);
    check(same(runs.panel(), bytes.panel()), `big runs ${trial}: runs and bytes keep other text`);
    check(panelText(runs.panel()) === utf8(wide).split('\n').slice(-3001).join('\n'),
      `big runs ${trial}: the panel is not the newest lines of the output`);
    const point = {lines: runs.total - 2000, open: ''};
    check(runs.seek(point), `big runs ${trial}: a point of the known text refused`);
    const version = runs.version;
    const other = wide.subarray(wide.length - 40000);
    feed(runs, other, false, 70000);
    const before = utf8(wide).split('\n').slice(0, point.lines);
    const expected = (before.join('\n') + '\n' + utf8(other)).split('\n').slice(-3001).join('\n');
    check(runs.version > version && panelText(runs.panel()) === expected,
      `big runs ${trial}: other output over known text is not what the panel shows`);
  }

});

// Characters of two to four bytes, cut anywhere between runs: the same text
// as whole, and the same output again after going back keeps it.
test('characters of several bytes cut between runs', () => {
  for (let trial = 0; trial < 20; trial++) {
    const wide = Buffer.from('turn +30° · −30° · 🧩 done\nsecond ° line\nopen ° −', 'utf8');
    const log = makeLog(50);
    const point = log.point();
    feed(log, wide, trial % 2 === 1, 1 + trial);
    check(panelText(log.panel()) === utf8(wide), `characters ${trial}: the panel is not the text of the bytes`);
    const version = log.version;
    check(log.seek(point), `characters ${trial}: a point of the known text refused`);
    feed(log, wide, trial % 2 === 0, 2 + trial);
    check(log.version === version && panelText(log.panel()) === utf8(wide),
      `characters ${trial}: the same output after going back changed the kept text`);
  }

});

// The bound: old lines go, never the panel's, and a point before them is refused.
test('the bound drops old lines, never the panel\'s', () => {
  const bounded = makeLog(50);
  const start = bounded.point();
  feed(bounded, Buffer.from('line\n'.repeat(450000)), false);
  bounded.bound();
  check(bounded.first > 0 && bounded.lines.length <= 400000, `the kept text holds ${bounded.lines.length} lines from ${bounded.first}`);
  check(bounded.panel().lines.length === 50 && bounded.panel().dropped === 450000 - 50, 'the bound took lines of the panel');
  check(!bounded.seek(start), 'a point before the kept text was taken');
});
