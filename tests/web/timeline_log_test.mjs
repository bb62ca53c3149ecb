// timeline_log_test.mjs -- the console text that the timeline keeps for its
// jumps, in node: runs of output read whole against the same bytes one by
// one, going back to a point and printing the same again, printing other
// text there, the panel's newest lines and the bound on what is kept.
//
//   node timeline_log_test.mjs TIMELINE_JS
import {readFileSync} from 'node:fs';
import vm from 'node:vm';

const context = {window: {}};
context.window.window = context.window;
vm.runInNewContext(readFileSync(process.argv[2], 'utf8'), context.window);
const makeLog = context.window.Vantor.makeLog;

let failures = 0;
function check(condition, message) {
  if (!condition) {
    console.error(`FAIL: ${message}`);
    failures++;
  }
}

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

// The bytes given as runs of 1 to 40 bytes, as the program writes them.
function feed(log, bytes, byByte) {
  for (let i = 0; i < bytes.length;) {
    const run = new Uint8Array(bytes.subarray(i, i + 1 + random(40)));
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

for (let trial = 0; trial < 50; trial++) {
  const first = output(1 + random(200));
  const whole = makeLog(50);
  const bytes = makeLog(50);
  feed(whole, first, false);
  feed(bytes, first, true);
  check(same(whole.panel(), bytes.panel()), `trial ${trial}: runs and bytes keep other text`);
  const text = first.toString('latin1');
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
  const expected = (text + other.toString('latin1')).split('\n').slice(-51).join('\n');
  check(panelText(whole.panel()) === expected, `trial ${trial}: other output after going back is not what the panel shows`);
  check(whole.version > version, `trial ${trial}: other output did not mark the kept text as changed`);
}

// The bound: old lines go, never the panel's, and a point before them is refused.
const bounded = makeLog(50);
const start = bounded.point();
feed(bounded, Buffer.from('line\n'.repeat(450000)), false);
bounded.bound();
check(bounded.first > 0 && bounded.lines.length <= 400000, `the kept text holds ${bounded.lines.length} lines from ${bounded.first}`);
check(bounded.panel().lines.length === 50 && bounded.panel().dropped === 450000 - 50, 'the bound took lines of the panel');
check(!bounded.seek(start), 'a point before the kept text was taken');

if (failures > 0)
  process.exit(1);
console.log('timeline log: passed');
