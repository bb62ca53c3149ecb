// browser_test.mjs -- the two pages in Debian's headless chromium, with the
// desktop's vantor-replay as the reference
//
//   node browser_test.mjs SCENARIO --site DIR --replay PATH --work DIR
//        [--video-check PATH] [--tables CACHE]
//
// Serves DIR on 127.0.0.1 (a free port) for the run and stops it again, opens
// the pages in a fresh headless chromium and checks one scenario. WORK keeps
// what the page and the replay printed, and the pictures, for a look at a
// failure. CACHE is the XDG_CACHE_HOME where the replay finds the shortest
// mode's tables. Every wait has a time-out. Exit status 0 when the scenario
// passes.
import {execFile, spawn} from 'node:child_process';
import {appendFile, cp, mkdir, readFile, readdir, rm, writeFile} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {axeViolations, check, colourShareOf, decodePng, Failure, runScenario} from './harness.mjs';
import {startServer} from '../../tools/static-server.mjs';

const WaitMs = 30000;               // the longest wait for anything but frames
const FrameWaitMs = 250;            // and this more for each frame waited for
const Banner = {keys: [], frames: 0};

// ---- the reference ----

// What vantor-replay prints for keys ['N:C', ...] and frames, as bytes read as
// Latin-1 (the program prints ASCII only).
async function replayText(run, script) {
  const args = ['--frames', String(script.frames)];
  if (script.demo)
    args.push('--demo');
  for (const key of script.keys)
    args.push('--key', key);
  for (const [frame, file] of script.snapshots || [])
    args.push('--snapshot', `${frame}:${file}`);
  if (script.view)
    args.push('--view', script.view);
  const env = {...process.env};
  delete env.DISPLAY;                   // the replay draws offscreen and needs none
  const {stdout} = await promisify(execFile)(run.replay, args,
    {env, encoding: 'latin1', maxBuffer: 64 << 20, timeout: WaitMs * 2});
  return stdout;
}

function scriptQuery(script) {
  const parts = script.keys.map((key) => `key=${encodeURIComponent(key)}`);
  if (script.frames !== undefined && script.frames !== null)
    parts.push(`frames=${script.frames}`);
  return parts.length ? '?' + parts.join('&') : '';
}

// ---- the page ----

async function openPage(run, file, query = '', prepare = async () => {}) {
  const page = await run.browser.newPage();
  const devtools = [];
  page.on('console', (message) => devtools.push({type: message.type(), text: message.text()}));
  page.on('pageerror', (error) => devtools.push({type: 'pageerror', text: error.message}));
  await prepare(page);            // before the page loads: its scripts, the answers to its requests
  await page.goto(run.server.url + file + query, {waitUntil: 'load', timeout: WaitMs});
  return {page, devtools};
}

// A state that comes after frames frames.
function waitForState(page, states, frames = 0) {
  return page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state),
    {timeout: WaitMs + FrameWaitMs * frames, polling: 20}, states);
}

// The page's requests for the site's file name answered with answer (a
// response of puppeteer's request.respond), not by the server nor by the
// site's service worker; counted in the object returned.
async function answerFile(page, name, answer) {
  const requests = {count: 0};
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!request.url().endsWith(`/${name}`))
      return request.continue();
    requests.count++;
    return request.respond(answer);
  });
  return requests;
}

// The browser's video encoders have answered: "Save video" is there or not.
function waitForVideoOffer(page) {
  return page.waitForFunction(() => document.body.dataset.videoFormats !== undefined, {timeout: WaitMs});
}

function consoleText(page) {
  return page.$eval('#console', (panel) => panel.textContent);
}

function framesRun(page) {
  return page.evaluate(() => Number(document.body.dataset.frames));
}

// Two animation frames: whatever the last one printed is in the panel.
function settle(page) {
  return page.evaluate(() => new Promise((done) =>
    requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Equal texts, or a failure naming the first line that differs; both are kept.
async function expectSameText(run, name, actual, expected) {
  await writeFile(path.join(run.work, `${name}.page.txt`), actual, 'latin1');
  await writeFile(path.join(run.work, `${name}.replay.txt`), expected, 'latin1');
  if (actual === expected)
    return;
  const a = actual.split('\n');
  const b = expected.split('\n');
  let line = 0;
  while (line < a.length && line < b.length && a[line] === b[line])
    line++;
  throw new Failure(`${name}: the page's console differs from vantor-replay's at line ${line + 1}:\n` +
    `  page:   ${JSON.stringify(a[line])}\n  replay: ${JSON.stringify(b[line])}\n` +
    `  (${actual.length} against ${expected.length} characters; see ${run.work})`);
}

// Frame counters depend on when a real key came: "Frame 12 " and "(F    12)"
// lose their numbers, everything else must match.
function withoutFrameNumbers(text) {
  return text.replace(/^Frame -?\d+ $/gm, 'Frame # ').replace(/\(F +-?\d+\)/g, '(F #)');
}

// ---- scenarios ----

// The live page prints the desktop's banner and nothing else while it runs,
// in the panel and in the developer console, which gets each frame's lines as
// one message and no notes of the runtime.
async function banner(run) {
  const expected = await replayText(run, Banner);
  const {page, devtools} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await page.waitForFunction(() => Number(document.body.dataset.frames) >= 30,
    {timeout: WaitMs + FrameWaitMs * 30});
  await settle(page);
  await expectSameText(run, 'banner', await consoleText(page), expected);
  const logged = devtools.filter((m) => m.type === 'log').map((m) => m.text).join('\n').split('\n');
  const lines = expected.split('\n').slice(0, -1);
  check(JSON.stringify(logged) === JSON.stringify(lines),
    `the developer console got ${logged.length} lines, not the banner's ${lines.length}`);
  // Chromium's own notes on its software rasteriser ("[.WebGL-...] GL Driver
  // Message") come from the browser, not from the page.
  const others = devtools.filter((m) => m.type !== 'log' && !m.text.startsWith('[.WebGL-'));
  check(others.length === 0, `the developer console got more than the program's lines: ${JSON.stringify(others)}`);
  check(await page.evaluate(() => document.activeElement.id) === 'canvas', 'the canvas has no focus after load');
}

// A scripted run with traces: a turn at speed 2, a revolve refused with 6
// pieces at the cut, speed 30, a second turn that opens the cut, the revolve,
// one speed slower chosen during a turn at 30, a turn at 15, then a dump.
const TraceScript = {
  keys: ['0:p', '0:1', '16:3', '16:m', '17:1', '19:3', '27:w', '27:4', '30:1', '40:o'],
  frames: 40,
};

async function traces(run) {
  const expected = await replayText(run, TraceScript);
  for (const needed of ['CanRevolveCube : Number of Cube = 6', 'CanRevolveCube : Number of Cube = 8',
                        'Revolve End', 'Rotate End', 'DumpCubeInfo'])
    check(expected.includes(needed), `the reference lacks "${needed}": the script no longer tests it`);
  const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(TraceScript));
  await waitForState(page, ['stopped'], TraceScript.frames);
  check(await framesRun(page) === TraceScript.frames, `the page ran ${await framesRun(page)} frames`);
  await expectSameText(run, 'traces', await consoleText(page), expected);
  const frames = await framesRun(page);
  await settle(page);
  check(await framesRun(page) === frames, 'frames went on after the script had stopped');
}

// The demo page starts with the demo on: its messages and auto play's random
// moves match vantor-replay --demo, so rand() gives the desktop's sequence.
const DemoScript = {keys: ['0:p'], frames: 240, demo: true};

async function demo(run) {
  const expected = await replayText(run, DemoScript);
  check(expected.includes('DemoUpdate Case 60') && (expected.match(/DoAutoCube 1:/g) || []).length >= 10,
    'the reference shows no auto play: the script no longer tests the random moves');
  const {page} = await openPage(run, 'vantor.html', scriptQuery({keys: DemoScript.keys, frames: DemoScript.frames}));
  await waitForState(page, ['stopped'], DemoScript.frames);
  await expectSameText(run, 'demo', await consoleText(page), expected);
}

// Real key presses and the buttons reach the same Keyboard: 'o' dumps, 'p' and
// '1' trace a turn, then the 'p' and 'o' buttons dump the turned puzzle and the
// 'h' button prints the banner. Other keys do nothing and keep their browser
// meaning; the command keys do not. Live keys come between frames whenever
// they come, so only the frame counters may differ from the replay's text.
const LiveSteps = [
  {keys: ['0:o'], press: ['A', 'Q', 'F', '0', '9', ' ', 'o']},
  {keys: ['0:p', '0:1'], press: ['p', '1']},
  {keys: ['17:p', '17:o'], click: ['p', 'o']},
  {keys: ['17:h'], click: ['h']},
];
const IgnoredKeys = ['A', 'Q', 'F', '0', '9', ' '];

// Waits until the panel, frame counters left out, holds at least length characters.
async function waitForNormalisedLength(page, length) {
  await page.waitForFunction((n) => {
    const text = document.getElementById('console').textContent;
    return text.replace(/^Frame -?\d+ $/gm, 'Frame # ').replace(/\(F +-?\d+\)/g, '(F #)').length >= n;
  }, {timeout: WaitMs + FrameWaitMs * 17, polling: 20}, length);
  return withoutFrameNumbers(await consoleText(page));
}

async function keys(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await page.evaluate(() => {
    window.keyDefaults = [];
    window.addEventListener('keydown', (e) => window.keyDefaults.push([e.key, e.defaultPrevented]));
  });
  const scripted = [];
  for (const [step, {keys: stepKeys, press = [], click = []}] of LiveSteps.entries()) {
    scripted.push(...stepKeys);
    const expected = withoutFrameNumbers(await replayText(run, {keys: scripted, frames: 17}));
    for (const key of press)
      await page.keyboard.press(key);
    for (const key of click)
      await page.click(`button[data-key="${key}"]`);
    await expectSameText(run, `keys-${step + 1}`, await waitForNormalisedLength(page, expected.length), expected);
  }
  check(withoutFrameNumbers(await consoleText(page)).includes('Rotate End'), 'the turn did not end');

  const defaults = await page.evaluate(() => window.keyDefaults);
  check(defaults.length === 9, `${defaults.length} key presses seen, 9 expected`);
  for (const [key, prevented] of defaults)
    check(prevented === !IgnoredKeys.includes(key),
      `key ${JSON.stringify(key)}: default action ${prevented ? 'blocked' : 'left to the browser'}`);
  check(await page.evaluate(() => document.activeElement.id) === 'canvas', 'a button kept the focus');
  const labels = await page.$$eval('button[data-key]', (all) => all.map((b) => b.textContent));
  check(labels.length === 23, `${labels.length} buttons, not 23`);
  // 'r' and 'i' put the puzzle back as it was at start; nothing solves it.
  for (const key of ['r', 'i'])
    check(labels.includes(`${key} back to the solved puzzle`), `no button '${key} back to the solved puzzle'`);
  check(!labels.some((label) => /\bsolve\b/.test(label)), 'a button says it solves the puzzle');
}

// Esc from the keyboard, from a button, from the URL script and from a link's
// recording while the page runs it without drawing: the cycle stops for good,
// the overlay says so, and no key reaches the program any more.
async function esc(run) {
  const ways = [
    ['key', '', (page) => page.keyboard.press('Escape')],
    ['button', '', async (page) => { await page.click('button[data-key="Esc"]'); await page.click('#esc-yes'); }],
    ['script', '?key=0:p&key=0:1&key=5:esc', null],
    ['link', '?keys=p,1,5esc&at=9', null],
  ];
  for (const [way, query, press] of ways) {
    const {page} = await openPage(run, 'vantor-manual.html', query);
    if (press) {
      await waitForState(page, ['live']);
      await page.waitForFunction(() => Number(document.body.dataset.frames) >= 3, {timeout: WaitMs});
      await press(page);
    }
    await waitForState(page, ['ended'], 5);
    const frames = await framesRun(page);
    const text = await consoleText(page);
    for (let i = 0; i < 10; i++)
      await settle(page);
    check(await framesRun(page) === frames, `${way}: frames went on after Esc`);
    const overlay = await page.$eval('#overlay', (o) => ({hidden: o.hidden, text: o.textContent}));
    check(!overlay.hidden && /ended/.test(overlay.text) && /[Rr]eload/.test(overlay.text),
      `${way}: the overlay does not say that the program ended and a reload starts it: ${JSON.stringify(overlay)}`);
    await page.keyboard.press('o');
    await settle(page);
    check(await consoleText(page) === text, `${way}: a key reached the program after Esc`);
    check(await page.$$eval('button[data-key]', (all) => all.every((b) => b.disabled)),
      `${way}: buttons still enabled after Esc`);
    if (way === 'script' || way === 'link') {
      check(frames === 5, `${way}: ${frames} frames ran before Esc, 5 expected`);
      const expected = await replayText(run, {keys: ['0:p', '0:1'], frames: 5});
      await expectSameText(run, `esc-${way}`, text, expected);
    }
    await page.close();
  }
}

// Bad URL values: one clear line in the page and in the developer console,
// and the program does not start.
const BadQueries = [
  ['frames=abc', 'frames=abc: not a whole number from 0 to 10000000'],
  ['frames=-1', 'frames=-1: not a whole number from 0 to 10000000'],
  ['frames=10000001', 'frames=10000001: not a whole number from 0 to 10000000'],
  ['frames=5&frames=6', 'frames=6: frames given more than once'],
  ['key=5a', 'key=5a: expected N:C'],
  ['key=x:a', "key=x:a: frame 'x' is not a whole number from 0 to 10000000"],
  ['key=0:ab', "key=0:ab: unknown key 'ab' (one character or esc)"],
  ['key=0:', "key=0:: unknown key '' (one character or esc)"],
  ['key=6:a&frames=5', 'key=6:a: frame 6 is beyond frames=5'],
  ['speed=3', "unknown parameter 'speed' (only key=N:C, frames=N, keys=LIST, at=N, end=N, moves=SEQ, view=Y,P and palette=P)"],
  ['view=10', 'view=10: expected YAW,PITCH in degrees, at most one decimal'],
  ['view=1.25,0', 'view=1.25,0: expected YAW,PITCH in degrees, at most one decimal'],
  ['keys=p,5!', "keys: entry 2 '5!': expected one of A-Z a-z 0-9 - . _, esc or ~XX after the frames"],
  ['keys=p,(drag:1)', "keys: entry 2 '(drag:1)': unknown event kind 'drag'"],
  ['keys=99999999p', "keys: entry 1 '99999999p': frame beyond 10000000"],
  ['keys=9999999p,2q', "keys: entry 2 '2q': frame beyond 10000000"],
  ['key=0:p&keys=p', 'key= and keys= do not mix: one list of keys'],
  ['keys=p&frames=5&at=3', 'frames= and at= do not mix: one frame to stop at'],
  ['keys=p&end=5', 'end=5: only with keys= and at='],
  ['keys=10p&at=5&end=7', 'end=7: before the last event (frame 10) or at='],
  ['keys=p&at=x', 'at=x: not a whole number from 0 to 10000000'],
  ['keys=p&at=1&moves=/', 'moves= and at= do not mix: a link holds its moves as keys'],
];

async function badUrl(run) {
  for (const [query, message] of BadQueries) {
    const {page, devtools} = await openPage(run, 'vantor-manual.html', '?' + query);
    await waitForState(page, ['refused']);
    const line = `vantor-manual.html: ${message}; the program has not started.`;
    const shown = await page.$eval('#status', (s) => s.textContent);
    check(shown === line, `?${query}: the page says ${JSON.stringify(shown)}, not ${JSON.stringify(line)}`);
    const errors = devtools.filter((m) => m.type === 'error').map((m) => m.text);
    check(errors.length === 1 && errors[0] === line, `?${query}: developer console errors ${JSON.stringify(errors)}`);
    await new Promise((done) => setTimeout(done, 200));
    check(await consoleText(page) === '', `?${query}: the program printed something`);
    check(await page.evaluate(() => typeof window.Module) === 'undefined', `?${query}: the program was loaded`);
    await page.close();
  }
}

// The program's WebAssembly as servers send it: with a type other than
// application/wasm the page compiles it from its bytes and runs as ever;
// missing, the page says that it did not load.
async function wasmServed(run) {
  const wasm = await readFile(path.join(run.site, 'vantor-manual.wasm'));
  const answers = [
    ['sent as application/octet-stream', {status: 200, contentType: 'application/octet-stream', body: wasm}],
    ['missing', {status: 404, contentType: 'text/plain', body: 'not found\n'}],
  ];
  for (const [what, answer] of answers) {
    let requests = null;
    const {page, devtools} = await openPage(run, 'vantor-manual.html', '',
      async (opening) => { requests = await answerFile(opening, 'vantor-manual.wasm', answer); });
    if (answer.status === 200) {
      await expectRunning(run, page, `the WebAssembly ${what}`);
      const errors = devtools.filter((m) => m.type === 'error').map((m) => m.text);
      check(errors.length === 0, `the WebAssembly ${what}: developer console errors ${JSON.stringify(errors)}`);
    } else {
      await waitForState(page, ['failed']);
      const shown = (await pageData(page)).message;
      check(shown === 'The program stopped: vantor-manual.wasm did not load',
        `the WebAssembly ${what}: the page says ${JSON.stringify(shown)}`);
    }
    check(requests.count === 2,
      `the WebAssembly ${what}: asked for ${requests.count} times, not twice (the head's compile, then its bytes)`);
    await page.close();
  }
}

// Hostile values of any size: each refused with one line that echoes at
// most 80 characters of it, most of them before the program loads; control
// characters by their column; keys after esc and sequences without a move as
// vantor-replay refuses them.
const LongDigits = '1'.repeat(90000);
const HostileQueries = [
  [`moves=${'/'.repeat(125000)}`, `moves=${'/'.repeat(80)}...: longer than 100000 characters, the most a sequence has here`, false],
  [`moves=(1${'1'.repeat(1000000)},0)`, `moves=(${'1'.repeat(79)}...: longer than 100000 characters, the most a sequence has here`, false],
  [`moves=(1${LongDigits},0)`, `moves=(${'1'.repeat(79)}...: column 2: expected the upper layer's turn from -5 to 6, not ${'1'.repeat(80)}...`, true],
  ['moves=(1,0)%00garbage((((', 'moves=(1,0)\\000garbage((((: column 6: the control character \\000 is not part of the notation', false],
  ['moves=%09(1,0)%7F', 'moves=\\t(1,0)\\177: column 7: the control character \\177 is not part of the notation', false],
  ['moves=(1,0)/%0A(0,1)', 'moves=(1,0)/\\n(0,1): column 7: the control character \\n is not part of the notation', false],
  ['moves=', 'moves=: no move in it', true],
  ['moves=%20%09', 'moves= \\t: no move in it', true],
  ['moves=(0,0)', 'moves=(0,0): no move in it', true],
  ['keys=10esc,a&at=20', "keys: entry 2 'a': comes after entry 1 '10esc', which ends the run after frame 10", false],
  ['keys=p,esc,3o&at=5', "keys: entry 3 '3o': comes after entry 2 'esc', which ends the run before frame 1", false],
  ['key=10:esc&key=12:a', 'key=12:a: comes after key=10:esc, which ends the run after frame 10', false],
  ['key=5:o&key=5:esc&key=5:h', 'key=5:h: comes after key=5:esc, which ends the run after frame 5', false],
  [`frames=${'9'.repeat(1000000)}`, `frames=${'9'.repeat(80)}...: not a whole number from 0 to 10000000`, false],
  [`keys=p,${'x'.repeat(200)}`, `keys: entry 2 '${'x'.repeat(80)}...': expected one of A-Z a-z 0-9 - . _, esc or ~XX after the frames`, false],
];

// The move field's refusals: [text, message, shown].
const HostileFields = [
  ['/'.repeat(125000), 'moves: longer than 100000 characters, the most a sequence has here; nothing plays.'],
  ['(1,0)\u0000garbage((((', 'moves: column 6: the control character \\000 is not part of the notation; nothing plays.'],
  ['(1,0) \u001b[2J', 'moves: column 7: the control character \\033 is not part of the notation; nothing plays.'],
  ['', 'moves: no move in it; nothing plays.'],
  [`(1${LongDigits},0)`, `moves: column 2: expected the upper layer's turn from -5 to 6, not ${'1'.repeat(80)}...; nothing plays.`],
];

async function refusals(run) {
  for (const [query, message, loads] of HostileQueries) {
    const {page, devtools} = await openPage(run, 'vantor-manual.html', '?' + query);
    await waitForState(page, ['refused']);
    const line = `vantor-manual.html: ${message}; the program has not started.`;
    const shown = await page.$eval('#status', (s) => s.textContent);
    const named = query.slice(0, 60);
    check(shown === line, `?${named}: the page says ${JSON.stringify(shown.slice(0, 300))}, not ${JSON.stringify(line)}`);
    const errors = devtools.filter((m) => m.type === 'error').map((m) => m.text);
    check(errors.length === 1 && errors[0] === line, `?${named}: developer console errors ${JSON.stringify(errors).slice(0, 300)}`);
    check(await page.evaluate(() => typeof window.Module) === (loads ? 'object' : 'undefined'),
      `?${named}: the program ${loads ? 'did not load' : 'loaded'} before the refusal`);
    check(await consoleText(page) === '', `?${named}: the program printed something`);
    await page.close();
  }
  // A list longer than any address: refused by its length, not read.
  const {page: writer} = await openPage(run, 'vantor-manual.html', '?frames=0');
  await waitForState(writer, ['stopped']);
  const tooLong = await writer.evaluate(() => window.Vantor.links.parseEvents('x,'.repeat(1100000), 10000000).error);
  check(tooLong === 'keys: longer than 2097152 characters, the most an address holds', `a list of 2.2 million characters: ${tooLong}`);

  // The move field, live: nothing plays, the line says why.
  const {page: live} = await openPage(run, 'vantor-manual.html');
  await waitForState(live, ['live']);
  for (const [text, message] of HostileFields) {
    await live.$eval('#moves-input', (input, value) => { input.value = value; }, text);
    await live.click('#moves-form button');
    const after = await pageData(live);
    check(after.message === message, `the field with ${JSON.stringify(text.slice(0, 40))} shows ${JSON.stringify(after.message.slice(0, 300))}`);
    check(after.status.includes('moves none ·') && after.movesPending === '0', `a refused sequence moved: ${after.status}`);
  }

  // A link whose esc comes before its frame ends there and says so, as the replay ends the run.
  const {page: ended} = await openPage(run, 'vantor-manual.html', '?keys=10esc&at=50');
  await waitForState(ended, ['ended'], 10);
  const data = await pageData(ended);
  const frameText = await ended.$eval('#timeline-frame', (f) => f.textContent);
  check(data.frames === '10' && data.end === '10' && frameText === 'frame 10 of 10', `the link ended at ${frameText} (${JSON.stringify(data)})`);
  check(data.message === "The link's session: its esc ends the run after frame 10.", `the link's message is ${JSON.stringify(data.message)}`);
  await expectSameText(run, 'esc-link', await consoleText(ended), await replayText(run, {keys: ['10:esc'], frames: 50}));
}

// More than 20,000 lines: the panel keeps exactly the newest 20,000, says how
// many it dropped, and its save button writes what it holds.
const FloodScript = {keys: [], frames: 10};
for (let frame = 0; frame < 8; frame++)
  for (let i = 0; i < 9; i++)
    FloodScript.keys.push(`${frame}:o`);

async function consoleBound(run) {
  const expected = await replayText(run, FloodScript);
  const lines = expected.split('\n').length - 1;
  check(lines > 20000, `the reference has only ${lines} lines`);
  const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(FloodScript));
  await waitForState(page, ['stopped'], FloodScript.frames);
  const kept = await consoleText(page);
  const newest = expected.split('\n').slice(-20001).join('\n');
  await expectSameText(run, 'console-bound', kept, newest);
  const note = await page.$eval('#console-note', (n) => n.textContent);
  const dropped = (lines - 20000).toLocaleString('en');
  check(note.includes(`${dropped} older lines dropped`), `the note says ${JSON.stringify(note)}, ${dropped} dropped expected`);

  const downloads = path.join(run.work, 'downloads');
  await rm(downloads, {recursive: true, force: true});
  await mkdir(downloads, {recursive: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.click('#console-save');
  const file = path.join(downloads, 'vantor-manual-console.txt');
  const deadline = Date.now() + WaitMs;
  let saved = null;
  while (saved === null || saved.length < kept.length) {
    check(Date.now() < deadline, `no complete download in ${downloads}: ${await readdir(downloads)}`);
    saved = await readFile(file, 'latin1').catch(() => null);
    await new Promise((done) => setTimeout(done, 50));
  }
  check(saved === kept, 'the saved file differs from the panel');
}

// The picture of a scripted frame: the background and the six face colours,
// each colour's share of the pixels close to the desktop's picture of the same
// frame (two rasterisers: not bit for bit). The frame: a revolve and a turn at
// speed 30, then the spin about X on, so that the top (grey), the inner faces
// (green) and every side colour are in view.
const PictureScript = {keys: ['0:m', '1:3', '8:2', '10:x'], frames: 20};
const Palette = {
  background: [26, 26, 26], grey: [204, 204, 204], green: [0, 255, 0], red: [255, 0, 0],
  pink: [255, 128, 128], yellow: [255, 255, 0], blue: [0, 0, 204],
};
const ShareTolerance = 0.03;        // of each colour's own share
const ShareFloor = 0.0005;          // of the picture: 240 pixels, edges drawn differently
const LeastShare = 0.004;           // each colour shows on this much of the desktop's picture

// Each palette colour's share of a picture's pixels (stride 3 for RGB, 4 for RGBA).
function paletteShares(pixels, stride) {
  return colourShareOf(pixels, stride, Palette);
}

// Palette shares of a PNG, decoded by the browser.
async function colourShares(page, png) {
  const {width, height, rgba} = await decodePng(page, png);
  return {width, height, shares: paletteShares(rgba, 4)};
}

// The last frame of script on the page (the query's) and from vantor-replay,
// their colours' shares within the tolerance; the replay's PNG's path.
async function samePicture(run, name, script, query) {
  const desktopPng = path.join(run.work, `${name}.replay.png`);
  await replayText(run, {...script, snapshots: [[script.frames, desktopPng]]});
  const {page} = await openPage(run, 'vantor-manual.html', query);
  await waitForState(page, ['stopped'], script.frames);
  const canvas = await page.$('#canvas');
  const pagePng = await canvas.screenshot({path: path.join(run.work, `${name}.page.png`)});
  const desktop = await colourShares(page, await readFile(desktopPng));
  const web = await colourShares(page, pagePng);
  const report = Object.keys(desktop.shares).map((colour) =>
    `${colour} ${(100 * web.shares[colour]).toFixed(2)}% / ${(100 * desktop.shares[colour]).toFixed(2)}%`).join(', ');
  await writeFile(path.join(run.work, `${name}.shares.txt`), `page / desktop: ${report}\n`);
  check(web.width === 800 && web.height === 600, `the canvas shows ${web.width} x ${web.height} pixels`);
  for (const colour of Object.keys(Palette)) {
    check(desktop.shares[colour] >= LeastShare, `${name}: the desktop picture shows little ${colour}: pick another frame (${report})`);
    const allowed = Math.max(ShareTolerance * desktop.shares[colour], ShareFloor);
    check(Math.abs(web.shares[colour] - desktop.shares[colour]) <= allowed,
      `${name}: ${colour}: ${(100 * web.shares[colour]).toFixed(2)}% of the page's picture against ` +
      `${(100 * desktop.shares[colour]).toFixed(2)}% of the desktop's (${report})`);
  }
  check(web.shares.other <= 0.01, `${(100 * web.shares.other).toFixed(2)}% of the page's pixels are in no face colour`);
  await page.close();
  return desktopPng;
}

async function picture(run) {
  await samePicture(run, 'picture', PictureScript, scriptQuery(PictureScript));
}

// A link's view=YAW,PITCH on the page and vantor-replay --view YAW,PITCH: the
// same picture, a turned one.
const ViewScript = {...PictureScript, view: '30,-20.5'};

async function view(run) {
  const turned = await samePicture(run, 'view', ViewScript, `${scriptQuery(ViewScript)}&view=${ViewScript.view}`);
  const straight = path.join(run.work, 'straight.replay.png');
  await replayText(run, {...PictureScript, snapshots: [[PictureScript.frames, straight]]});
  check(!(await readFile(turned)).equals(await readFile(straight)), '--view did not turn the replay\'s picture');
}

// ---- the page on every screen ----

// True when the panel's last character of text lies inside the panel's box.
function lastLineInView(page) {
  return page.$eval('#console', (panel) => {
    const walker = document.createTreeWalker(panel, NodeFilter.SHOW_TEXT);
    let last = null;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.data.trim() !== '')
        last = node;
    }
    if (last === null)
      return false;
    const end = last.data.trimEnd().length;
    const range = document.createRange();
    range.setStart(last, end - 1);
    range.setEnd(last, end);
    const line = range.getBoundingClientRect();
    const box = panel.getBoundingClientRect();
    return line.height > 0 && line.top >= box.top - 1 && line.bottom <= box.bottom + 1;
  });
}

function panelLines(page) {
  return page.$eval('#console', (panel) => panel.textContent.split('\n').length - 1);
}

// Waits until the panel holds at least lines lines; then whether its newest is in view.
async function linesAndView(page, lines) {
  await page.waitForFunction((n) => document.getElementById('console').textContent.split('\n').length - 1 >= n,
    {timeout: WaitMs, polling: 50}, lines);
  const deadline = Date.now() + 2000;
  while (Date.now() < deadline) {
    if (await lastLineInView(page))
      return true;
    await settle(page);
  }
  return false;
}

// The panel follows the newest line while it is at the bottom, also when
// hundreds of lines come at once: traces, a turn, a refused revolve and a dump, as a
// user types them. Scrolled up, it stays where the reader put it; back at the
// bottom, it follows again.
async function follow(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  const printed = (text) => page.waitForFunction((t) => document.getElementById('console').textContent.includes(t),
    {timeout: WaitMs, polling: 50}, text);
  await page.keyboard.press('p');
  await page.keyboard.press('1');
  await printed('Rotate End');
  await page.keyboard.press('3');
  await printed('CanRevolveCube : Number of Cube');
  await page.keyboard.press('o');
  check(await linesAndView(page, 600), `after ${await panelLines(page)} lines the newest line is out of view`);

  await page.$eval('#console', (panel) => { panel.scrollTop = 0; });
  await settle(page);
  const before = await panelLines(page);
  await page.keyboard.press('o');
  await linesAndView(page, before + 290);
  for (let i = 0; i < 5; i++)
    await settle(page);
  const top = await page.$eval('#console', (panel) => panel.scrollTop);
  check(top === 0, `scrolled to the top, the panel moved to ${top} when lines came`);

  await page.$eval('#console', (panel) => { panel.scrollTop = panel.scrollHeight; });
  await settle(page);
  const again = await panelLines(page);
  await page.keyboard.press('o');
  check(await linesAndView(page, again + 290), 'back at the bottom, the panel does not follow the newest line');
}

// Widths from 320 pixels up: no sideways scrolling, the picture scaled in its
// 4:3 shape (its drawing size stays 800 x 600), every button's words on one
// line beside its key, the parts of the page apart, the canvas's focus ring
// in a frame of its own around it; the hint speaks of tapping on a touch screen.
const Screens = [
  {width: 320, height: 640, touch: true},
  {width: 390, height: 844, touch: true},
  {width: 800, height: 600, touch: false},
  {width: 1280, height: 800, touch: false},
];

function layout(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
    };
    const canvas = document.getElementById('canvas');
    const parts = ['header', '#stage', '#puzzle-status', '#move-pad', '#timeline', '#focus-note', '#commands', '#console-section']
      .map((selector) => ({selector, ...box(document.querySelector(selector))}));
    const buttons = [...document.querySelectorAll('#buttons button')].map((b) => {
      const words = b.querySelector('span');
      return {key: b.dataset.key, button: box(b), key_: box(b.querySelector('kbd')), words: box(words),
              lineHeight: parseFloat(getComputedStyle(words).lineHeight) || 1.2 * parseFloat(getComputedStyle(words).fontSize)};
    });
    canvas.focus();
    const ring = getComputedStyle(canvas);
    return {
      scrollWidth: document.documentElement.scrollWidth,
      clientWidth: document.documentElement.clientWidth,
      canvas: box(canvas), drawing: [canvas.width, canvas.height],
      stage: box(document.getElementById('stage')),
      stagePadding: parseFloat(getComputedStyle(document.getElementById('stage')).paddingLeft),
      ringOutside: parseFloat(ring.outlineWidth) + parseFloat(ring.outlineOffset),
      parts, buttons,
      hint: document.getElementById('focus-note').textContent,
    };
  });
}

function overlap(a, b) {
  return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
}

async function widths(run) {
  for (const screen of Screens) {
    const name = `${screen.width} x ${screen.height}`;
    const page = await run.browser.newPage();
    await page.setViewport({width: screen.width, height: screen.height, hasTouch: screen.touch,
                            isMobile: screen.touch, deviceScaleFactor: 1});
    await page.goto(run.server.url + 'vantor-manual.html', {waitUntil: 'load', timeout: WaitMs});
    await waitForState(page, ['live']);
    const view = await layout(page);
    check(view.scrollWidth <= view.clientWidth, `${name}: the page is ${view.scrollWidth} pixels wide`);
    check(view.drawing[0] === 800 && view.drawing[1] === 600, `${name}: the drawing is ${view.drawing}`);
    const expectedWidth = Math.min(800, view.stage.width - 2 * view.stagePadding);
    check(Math.abs(view.canvas.width - expectedWidth) <= 1 && Math.abs(view.canvas.height - view.canvas.width * 3 / 4) <= 1,
      `${name}: the picture is ${view.canvas.width} x ${view.canvas.height}, not ${expectedWidth} wide in 4:3`);
    check(view.canvas.left >= 0 && view.canvas.right <= view.clientWidth, `${name}: the picture leaves the screen`);
    check(view.ringOutside > 0 && view.ringOutside <= view.stagePadding,
      `${name}: the focus ring reaches ${view.ringOutside} pixels beyond the picture, its frame is ${view.stagePadding}`);
    for (const b of view.buttons) {
      check(b.words.height <= 1.5 * b.lineHeight, `${name}: the words of button ${b.key} wrap (${b.words.height} pixels high)`);
      check(b.words.left >= b.key_.right && b.words.right <= b.button.right + 0.5,
        `${name}: the words of button ${b.key} are not beside its key inside the button`);
      check(b.button.right <= view.clientWidth, `${name}: button ${b.key} leaves the screen`);
    }
    for (let i = 0; i < view.parts.length; i++) {
      for (let j = i + 1; j < view.parts.length; j++)
        check(!overlap(view.parts[i], view.parts[j]), `${name}: ${view.parts[i].selector} overlaps ${view.parts[j].selector}`);
    }
    const tapping = /^Tap /.test(view.hint);
    check(tapping === screen.touch, `${name}: the hint says ${JSON.stringify(view.hint)}`);
    await page.close();
  }
  const index = await run.browser.newPage();
  await index.setViewport({width: 320, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
  await index.goto(run.server.url + 'index.html', {waitUntil: 'load', timeout: WaitMs});
  const glance = await index.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
    picture: document.getElementById('demo').naturalWidth, pictureWidth: document.getElementById('demo').getBoundingClientRect().width,
    links: [...document.querySelectorAll('a')].map((a) => a.getAttribute('href')),
  }));
  check(glance.scrollWidth <= glance.clientWidth, `index.html: ${glance.scrollWidth} pixels wide at 320`);
  check(glance.picture === 400 && glance.pictureWidth <= 288, `index.html: the picture did not load or does not fit: ${JSON.stringify(glance)}`);
  check(glance.links.includes('vantor.html') && glance.links.includes('vantor-manual.html'), `index.html links ${glance.links}`);
}

// A frame that prints millions of lines: 30,000 dumps before the first frame,
// nearly nine million lines. The page answers while the keys go in, keeps
// exactly the newest 20,000 lines, counts the others, and then runs its frame
// and stops.
const FloodKeys = 30000;

async function consoleFlood(run) {
  const once = await replayText(run, {keys: ['0:o'], frames: 1});
  const banner = await replayText(run, {keys: [], frames: 1});
  check(once.startsWith(banner), 'the dump does not follow the banner');
  const dump = once.slice(banner.length).split('\n').slice(0, -1);
  const total = banner.split('\n').length - 1 + FloodKeys * dump.length;
  const newest = [];
  for (let i = 0; newest.length < 20000; i++)
    newest.unshift(dump[dump.length - 1 - (i % dump.length)]);
  const query = '?' + Array(FloodKeys).fill('key=0:o').join('&') + '&frames=1';
  const {page} = await openPage(run, 'vantor-manual.html', query);
  let between = false;              // the page answered with some keys in, not all
  const deadline = Date.now() + 200000;
  for (;;) {
    const [state, keysIn] = await page.evaluate(() => [document.body.dataset.state, Number(document.body.dataset.keys || 0)]);
    between ||= keysIn > 0 && keysIn < FloodKeys;
    if (state !== 'scripted' && state !== 'loading') {
      check(state === 'stopped', `the page ended as ${state}`);
      break;
    }
    check(Date.now() < deadline, `the keys are still going in: ${keysIn} of ${FloodKeys}`);
    await new Promise((done) => setTimeout(done, 100));
  }
  check(between, 'the page did not answer while the keys went in');
  check(await framesRun(page) === 1, `the page ran ${await framesRun(page)} frames`);
  await expectSameText(run, 'console-flood', await consoleText(page), newest.join('\n') + '\n');
  const note = await page.$eval('#console-note', (n) => n.textContent);
  const dropped = (total - 20000).toLocaleString('en');
  check(note.includes(`${dropped} older lines dropped`), `the note says ${JSON.stringify(note)}, ${dropped} dropped expected`);
  const status = await page.$eval('#status', (s) => s.textContent);
  check(/stopped after frame 1\b/.test(status), `the status line says ${JSON.stringify(status)}`);
}


// ---- the timeline, undo, links, the notation and the status line ----

// vantor-replay's standard output and standard error for a script; its
// --moves as given.
// A run whose moves are not all sent by its last frame ends with status 1
// and says so: `unsent` takes that run as it came.
async function replayRun(run, script, unsent = false) {
  const args = ['--frames', String(script.frames)];
  for (const key of script.keys)
    args.push('--key', key);
  if (script.moves !== undefined)
    args.push('--moves', script.moves);
  for (const [frame, file] of script.snapshots || [])
    args.push('--snapshot', `${frame}:${file}`);
  if (script.view)
    args.push('--view', script.view);
  const env = {...process.env};
  delete env.DISPLAY;
  try {
    const {stdout, stderr} = await promisify(execFile)(run.replay, args,
      {env, encoding: 'latin1', maxBuffer: 256 << 20, timeout: WaitMs * 6});
    return {stdout, stderr};
  } catch (error) {
    if (unsent && error.code === 1 && / moves not sent: /.test(error.stderr))
      return {stdout: error.stdout, stderr: error.stderr};
    throw error;
  }
}

// Frame F of a timeline: the slider set to it as a person drags it.
async function slideTo(page, frame) {
  await page.$eval('#timeline-slider', (slider, f) => {
    slider.value = String(f);
    slider.dispatchEvent(new Event('input', {bubbles: true}));
  }, frame);
  await page.waitForFunction((f) => Number(document.body.dataset.frames) === f &&
    document.body.dataset.state !== 'live', {timeout: WaitMs, polling: 20}, frame);
  await settle(page);
}

function pageData(page) {
  return page.evaluate(() => ({...document.body.dataset,
    status: document.getElementById('puzzle-status').textContent,
    message: document.getElementById('status').textContent}));
}

// The recorded keys of the page, as "Copy link" writes them: [N:C] for vantor-replay.
async function copiedLink(page) {
  await page.click('#link-copy');
  const link = await page.$eval('#link-field', (field) => field.value);
  check(link.length > 0, 'Copy link left the field empty');
  return link;
}

function linkKeys(link) {
  const list = new URL(link).searchParams.get('keys');
  const keys = [];
  let frame = 0;
  for (const entry of list === '' ? [] : list.split(',')) {
    const event = /esc$/.test(entry) ? 'esc' : /~[0-9a-f]{2}$/.test(entry) ? entry.slice(-3) : entry.slice(-1);
    const delta = entry.slice(0, entry.length - event.length);
    frame += delta === '' ? 0 : Number(delta);
    const code = event === 'esc' ? 'esc' : event.startsWith('~') ? String.fromCharCode(parseInt(event.slice(1), 16)) : event;
    keys.push(`${frame}:${code}`);
  }
  return keys;
}

async function canvasShares(run, page, name) {
  const png = await (await page.$('#canvas')).screenshot({path: path.join(run.work, `${name}.page.png`)});
  return {png, shares: (await colourShares(page, png)).shares};
}

// Each colour's share within the tolerance of the picture test.
function checkShares(name, web, desktop) {
  for (const colour of Object.keys(Palette)) {
    const allowed = Math.max(ShareTolerance * desktop[colour], ShareFloor);
    check(Math.abs(web[colour] - desktop[colour]) <= allowed,
      `${name}: ${colour} on ${(100 * web[colour]).toFixed(2)}% of the page's picture against ` +
      `${(100 * desktop[colour]).toFixed(2)}% of the desktop's`);
  }
}

// A traced session with turns, revolves, spins and auto play, stopped after
// its last frame; then the slider: to frame F (past a saved state), to 0 and
// to F again. Each time the console holds vantor-replay's bytes for the keys
// up to there, and the picture its snapshot's colours.
const TimelineScript = {
  keys: ['0:p', '0:1', '16:3', '16:m', '17:1', '19:3', '27:w', '27:4', '30:x', '40:o', '60:q', '61:a',
         '200:t', '260:s', '261:2', '300:o'],
  frames: 330,
};

function keysUpTo(keys, frame) {
  return keys.filter((key) => Number(key.split(':')[0]) <= frame);
}

// The frame number beside the slider, the status line's and the slider show
// the page's frame.
async function expectFrameShown(page, what) {
  const shown = await page.evaluate(() => ({
    frames: document.body.dataset.frames, end: document.body.dataset.end,
    text: document.getElementById('timeline-frame').textContent, status: document.getElementById('status-frame').textContent,
    slider: document.getElementById('timeline-slider').value, max: document.getElementById('timeline-slider').max}));
  check(shown.text === `frame ${shown.frames} of ${shown.end}` && shown.status === `frame ${shown.frames}` &&
        shown.slider === shown.frames && shown.max === shown.end, `${what}, the page shows ${JSON.stringify(shown)}`);
}

async function timeline(run) {
  const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(TimelineScript));
  await waitForState(page, ['stopped'], TimelineScript.frames);
  const whole = await replayText(run, TimelineScript);
  await expectSameText(run, 'timeline-end', await consoleText(page), whole);
  check(whole.includes('DoAutoCube'), 'the reference has no auto play: the script no longer tests it');
  for (const frame of [290, 150, 1]) {
    const desktopPng = path.join(run.work, `timeline-${frame}.replay.png`);
    const {stdout} = await replayRun(run, {keys: keysUpTo(TimelineScript.keys, frame), frames: frame,
                                           snapshots: [[frame, desktopPng]]});
    await slideTo(page, frame);
    await expectSameText(run, `timeline-${frame}`, await consoleText(page), stdout);
    const shown = await canvasShares(run, page, `timeline-${frame}`);
    checkShares(`frame ${frame}`, shown.shares, (await colourShares(page, await readFile(desktopPng))).shares);
    await slideTo(page, 0);
    const start = await replayText(run, {keys: keysUpTo(TimelineScript.keys, 0), frames: 0});
    await expectSameText(run, `timeline-${frame}-0`, await consoleText(page), start);
    const empty = (await canvasShares(run, page, `timeline-${frame}-0`)).shares.background;
    check(empty === 1, `frame 0 shows ${(100 * (1 - empty)).toFixed(2)}% of pieces before the first frame`);
    await slideTo(page, frame);
    await expectSameText(run, `timeline-${frame}-again`, await consoleText(page), stdout);
    const again = await canvasShares(run, page, `timeline-${frame}-again`);
    check(again.png.equals(shown.png), `frame ${frame} after frame 0: another picture`);
  }
  // The transport: a frame back and forward, the newest frame, play to the end and on.
  await page.click('#timeline-back');
  await page.waitForFunction(() => document.body.dataset.frames === '0', {timeout: WaitMs});
  await page.click('#timeline-forward');
  await page.click('#timeline-forward');
  await page.waitForFunction(() => document.body.dataset.frames === '2', {timeout: WaitMs});
  await page.click('#timeline-newest');
  await page.waitForFunction((n) => document.body.dataset.frames === String(n), {timeout: WaitMs}, TimelineScript.frames);
  await settle(page);
  await expectSameText(run, 'timeline-newest', await consoleText(page), whole);
  await page.click('#timeline-play');
  await page.waitForFunction((n) => Number(document.body.dataset.frames) > n + 10, {timeout: WaitMs}, TimelineScript.frames);
  const data = await pageData(page);
  check(data.state === 'live' && data.end === data.frames, `playing on from the end: ${JSON.stringify(data)}`);
  // Paused, and a frame forward, the frame numbers and the slider show the
  // frame at once: while playing they follow it only ten times a second.
  await page.click('#timeline-play');
  await page.waitForFunction(() => document.body.dataset.state === 'paused', {timeout: WaitMs});
  await expectFrameShown(page, 'paused');
  const paused = Number((await pageData(page)).frames);
  await page.click('#timeline-forward');
  await page.waitForFunction((n) => document.body.dataset.frames === String(n), {timeout: WaitMs}, paused + 1);
  await expectFrameShown(page, 'a frame forward');
}

// Waits until the status line shows the pieces at rest.
async function waitForRest(page) {
  await page.waitForFunction(() => !/moving/.test(document.getElementById('puzzle-status').textContent),
    {timeout: WaitMs + FrameWaitMs * 100, polling: 20});
  return (await pageData(page)).status;
}

// The page's console against vantor-replay for the keys of its link.
async function expectLinkedText(run, page, name) {
  const link = await copiedLink(page);
  const data = await pageData(page);
  const expected = await replayText(run, {keys: linkKeys(link), frames: Number(data.frames)});
  await expectSameText(run, name, await consoleText(page), expected);
  return link;
}

// Keys by hand: a turn, a revolve, a turn; undo twice, redo twice; then a key
// in the past drops what followed, and redo has nothing more.
async function undoRedo(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await page.keyboard.press('p');
  const moves = [];
  for (const [key, written] of [['2', '(1,0)'], ['3', '(1,0)/'], ['4', '(1,0)/(0,1)']]) {
    await page.keyboard.press(key);
    const status = await waitForRest(page);
    check(status.includes(`moves ${written} ·`), `after ${key}: the status line says ${JSON.stringify(status)}`);
    moves.push(Number((await pageData(page)).frames));
  }
  await page.click('#timeline-play');     // pause
  const before = await pageData(page);
  check(before.state === 'paused', `the play button did not pause: ${JSON.stringify(before)}`);
  const fullLink = await expectLinkedText(run, page, 'undo-before');
  for (const [written, step] of [['(1,0)/', 1], ['(1,0)', 2]]) {
    await page.click('#timeline-undo');
    const data = await pageData(page);
    check(data.state === 'paused' && data.end === data.frames, `undo ${step}: ${JSON.stringify(data)}`);
    check(data.status.includes(`moves ${written} ·`), `undo ${step}: the status line says ${JSON.stringify(data.status)}`);
    await expectLinkedText(run, page, `undo-${step}`);
  }
  await page.click('#timeline-redo');
  await page.click('#timeline-redo');
  const redone = await pageData(page);
  check(redone.frames === before.frames && redone.end === before.end, `after redo: ${JSON.stringify(redone)}`);
  check(redone.status.includes('moves (1,0)/(0,1) ·'), `after redo: ${JSON.stringify(redone.status)}`);
  const redoneLink = await expectLinkedText(run, page, 'redo');
  check(linkKeys(redoneLink).join() === linkKeys(fullLink).join(), `redo gave other keys: ${redoneLink} against ${fullLink}`);
  // The same from the keyboard, on the picture.
  await page.focus('#canvas');
  for (const [chord, written] of [[['Control', 'z'], '(1,0)/'], [['Control', 'y'], '(1,0)/(0,1)'],
                                  [['Control', 'z'], '(1,0)/'], [['Control', 'Shift', 'z'], '(1,0)/(0,1)']]) {
    for (const key of chord)
      await page.keyboard.down(key);
    for (const key of [...chord].reverse())
      await page.keyboard.up(key);
    const shown = (await pageData(page)).status;
    check(shown.includes(`moves ${written} ·`), `${chord.join('+')}: the status line says ${JSON.stringify(shown)}`);
  }

  // A key in the past: the slider to a few frames after the revolve began.
  const past = moves[1] - 20;
  await slideTo(page, past);
  await page.focus('#canvas');            // the controls keep the focus they take
  await page.keyboard.press('o');
  await page.click('#timeline-play');     // pauses the play that the key started
  const data = await pageData(page);
  const keys = linkKeys(await copiedLink(page));
  check(keys[keys.length - 1] === `${past}:o` && !keys.some((k) => k.endsWith(':4')),
    `a key at frame ${past} kept the tail: ${keys}`);
  check(await page.$eval('#timeline-redo', (b) => b.disabled), 'redo still possible after a new key');
  check(Number(data.frames) >= past, `the page went back before the key: ${JSON.stringify(data)}`);
  await expectLinkedText(run, page, 'past-key');
}

// A recording of a million keys, from a link as long as the browser's
// address takes: a turn, then spin keys before the first frame. Undo takes
// the turn and everything after it back, Redo brings the whole recording
// back, at its frame, with the same console text and link; the page never
// throws.
const ManyKeys = 1000000;

async function undoMany(run) {
  const query = `?keys=2${',x'.repeat(ManyKeys - 1)}&at=20`;
  const {page, devtools} = await openPage(run, 'vantor-manual.html', query);
  await waitForState(page, ['stopped'], 20);
  const opened = await pageData(page);
  check(opened.keys === String(ManyKeys) && opened.frames === '20', `the link opened as ${JSON.stringify(opened)}`);
  const text = await consoleText(page);
  const link = await copiedLink(page);
  await page.click('#timeline-undo');
  await page.waitForFunction(() => document.body.dataset.frames === '0' && document.body.dataset.keys === '0',
    {timeout: WaitMs, polling: 20});
  const undone = await pageData(page);
  check(undone.keys === '0' && undone.end === '0', `after undo: ${JSON.stringify(undone)}`);
  await page.click('#timeline-redo');
  await page.waitForFunction((n) => document.body.dataset.frames === '20' && document.body.dataset.keys === String(n),
    {timeout: WaitMs, polling: 20}, ManyKeys);
  const redone = await pageData(page);
  check(redone.keys === String(ManyKeys) && redone.end === '20', `after redo: ${JSON.stringify(redone)}`);
  check(await page.$eval('#timeline-redo', (b) => b.disabled), 'redo still possible with nothing undone');
  check(!await page.$eval('#timeline-undo', (b) => b.disabled), 'no undo after redo');
  await expectSameText(run, 'undo-many-redo', await consoleText(page), text);
  check(await copiedLink(page) === link, 'the link after redo holds another recording');
  const thrown = devtools.filter((m) => m.type === 'pageerror' || m.type === 'error');
  check(thrown.length === 0, `the page threw: ${JSON.stringify(thrown.map((m) => m.text.slice(0, 200)))}`);
}

// A script, stopped, the slider back; the copied link in a new page opens at
// the same frame with the same console text and picture, and the rest of the
// recording still to play. A long session opened from a link and the slider
// within it; a thousand keys in a link well under 8,000 characters.
async function links(run) {
  const script = {keys: [...TraceScript.keys, '45:x', '50:3'], frames: 70};
  const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(script));
  await waitForState(page, ['stopped'], script.frames);
  await slideTo(page, 35);
  const link = await copiedLink(page);
  check(/\?keys=[^&]*&at=35&end=70$/.test(link), `the link is ${link}`);
  const text = await consoleText(page);
  const picture = await canvasShares(run, page, 'link-first');
  const {page: opened} = await openPage(run, 'vantor-manual.html', new URL(link).search);
  await waitForState(opened, ['stopped']);
  const data = await pageData(opened);
  check(data.frames === '35' && data.end === '70', `the link opened at ${data.frames} of ${data.end}`);
  await expectSameText(run, 'link-opened', await consoleText(opened), text);
  await expectSameText(run, 'link-replay', text,
    await replayText(run, {keys: keysUpTo(script.keys, 35), frames: 35}));
  const shown = await canvasShares(run, opened, 'link-opened');
  checkShares('the opened link', shown.shares, picture.shares);
  await opened.click('#timeline-newest');
  await opened.waitForFunction(() => document.body.dataset.frames === '70', {timeout: WaitMs});
  await settle(opened);
  await expectSameText(run, 'link-newest', await consoleText(opened), await replayText(run, script));
  await opened.close();

  // An event of another kind than a key: recorded, written into the link,
  // read from it and delivered again at its frame by the jump.
  const markKind = () => {
    window.Vantor = {eventKinds: {mark: {
      encode: (event) => String(event.n),
      decode: (payload) => (/^[0-9]+$/.test(payload) ? {n: Number(payload)} : {error: 'expected a number'}),
      apply: (event) => (window.marks = window.marks || []).push(`${event.frame}:${event.n}`),
    }}};
  };
  const marking = await run.browser.newPage();
  await marking.evaluateOnNewDocument(markKind);
  await marking.goto(run.server.url + 'vantor-manual.html?key=0:p&frames=5', {waitUntil: 'load', timeout: WaitMs});
  await waitForState(marking, ['stopped'], 5);
  await marking.evaluate(() => window.Vantor.player.input({kind: 'mark', n: 42}));
  await marking.click('#timeline-play');
  const markLink = await copiedLink(marking);
  check(/\?keys=p,5\(mark:42\)&at=\d+$/.test(markLink), `the link with a mark is ${markLink}`);
  check(JSON.stringify(await marking.evaluate(() => window.marks)) === '["5:42"]', 'the mark was not delivered once');
  await marking.close();
  const marked = await run.browser.newPage();
  await marked.evaluateOnNewDocument(markKind);
  await marked.goto(run.server.url + 'vantor-manual.html' + new URL(markLink).search, {waitUntil: 'load', timeout: WaitMs});
  await waitForState(marked, ['stopped']);
  check(JSON.stringify(await marked.evaluate(() => window.marks)) === '["5:42"]', 'the link did not deliver the mark');
  await marked.close();

  // A long session, auto play at speed 30 with traces, opened from its link.
  const long = {keys: ['0:p', '0:m', '0:a'], frames: 2600};
  const {page: longPage} = await openPage(run, 'vantor-manual.html', `?keys=p,m,a&at=${long.frames}`);
  await waitForState(longPage, ['stopped'], 0);
  const longText = await replayText(run, long);
  check(longText.split('\n').length > 20000, 'the long session prints too little to fill the panel');
  await expectSameText(run, 'link-long', await consoleText(longPage), longText.split('\n').slice(-20001).join('\n'));
  await slideTo(longPage, 1300);
  const shorter = await replayText(run, {...long, frames: 1300});
  await expectSameText(run, 'link-long-1300', await consoleText(longPage), shorter.split('\n').slice(-20001).join('\n'));
  await longPage.close();

  // A thousand keys at frames up to 150 apart: one link, read and written alike.
  let seed = 17;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const chars = '12345123451234512345ohqwxyztcsn,:~ &=';
  const keys = [];
  let frame = 0;
  for (let i = 0; i < 1000; i++) {
    frame += random(150);
    keys.push({frame, code: chars.charCodeAt(random(chars.length))});
  }
  const {page: writer} = await openPage(run, 'vantor-manual.html', '?frames=0');
  await waitForState(writer, ['stopped']);
  const thousand = await writer.evaluate((events, last) =>
    window.Vantor.links.writeAddress(window.location, events, last, last), keys, frame);
  await writer.close();
  const query = new URL(thousand).search;
  check(query.length < 6000, `a link of 1,000 keys has ${query.length} characters`);
  const {page: manyOpened} = await openPage(run, 'vantor-manual.html', query);
  await waitForState(manyOpened, ['stopped'], 0);
  const again = await copiedLink(manyOpened);
  check(again === thousand, 'the link of 1,000 keys came back otherwise from the page');
  check(Number((await pageData(manyOpened)).frames) === frame, 'the link of 1,000 keys opened at another frame');
}

// Far jumps run in slices: a link's far at= shows its progress and Cancel
// at load, not a blank page; the keys do nothing meanwhile; Cancel stops at
// the frame reached, with vantor-replay's console text there. The same for
// a far slider jump, and a long jump that runs to its end.
const FarKeys = ['0:p', '0:a', '0:m'];

// Waits until a long jump shows its progress line; returns its text.
async function waitForJump(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'jumping' &&
    !document.getElementById('timeline-jump').hidden, {timeout: WaitMs, polling: 20});
  return page.$eval('#timeline-jump-text', (t) => t.textContent);
}

// The newest 20,000 lines and the open one of what vantor-replay prints for
// keys and frames, however much it prints: only the last 16 MB are kept.
function replayTail(run, keys, frames) {
  const args = ['--frames', String(frames), ...keys.flatMap((key) => ['--key', key])];
  const env = {...process.env};
  delete env.DISPLAY;
  return new Promise((resolve, reject) => {
    const child = spawn(run.replay, args, {env, stdio: ['ignore', 'pipe', 'inherit'], timeout: WaitMs * 6});
    const chunks = [];
    let held = 0;
    child.stdout.on('data', (chunk) => {
      chunks.push(chunk);
      held += chunk.length;
      while (held - chunks[0].length >= 16 << 20)
        held -= chunks.shift().length;
    });
    child.on('error', reject);
    child.on('close', (status) => (status === 0
      ? resolve(Buffer.concat(chunks).toString('latin1').split('\n').slice(-20001).join('\n'))
      : reject(new Failure(`vantor-replay ${args.join(' ')} ended with ${status}`))));
  });
}

// The page's console against the replay's newest 20,000 lines at its frame.
async function expectTailText(run, page, name, keys = FarKeys) {
  const frames = Number((await pageData(page)).frames);
  const expected = await replayTail(run, keys, frames);
  await expectSameText(run, name, await consoleText(page), expected);
  return frames;
}

async function cancelJump(page) {
  await page.click('#timeline-jump-cancel');
  await page.waitForFunction(() => !['jumping', 'loading'].includes(document.body.dataset.state),
    {timeout: WaitMs, polling: 20});
  check(await page.$eval('#timeline-jump', (line) => line.hidden), 'the progress line stays after Cancel');
  check(await page.evaluate(() => document.activeElement.id) === 'canvas', 'the keys do not go to the picture after Cancel');
}

async function farJump(run) {
  const {page, devtools} = await openPage(run, 'vantor-manual.html', '?keys=p,a,m&at=1000000');
  const progress = await waitForJump(page);
  check(/^Going to frame 1,000,000: frame [0-9,]+, \d+%$/.test(progress), `the progress line says ${JSON.stringify(progress)}`);
  check(await page.$eval('#timeline-slider', (slider) => slider.disabled), 'the slider works during the jump');
  const keys = (await pageData(page)).keys;
  await page.focus('#canvas');
  await page.keyboard.press('o');
  check((await pageData(page)).keys === keys, 'a key went into the recording during the jump');
  await cancelJump(page);
  const stopped = await pageData(page);
  check(stopped.state === 'stopped' && stopped.end === '1000000' && Number(stopped.frames) < 1000000,
    `after Cancel at load: ${JSON.stringify(stopped)}`);
  check(stopped.message === `The link's session at frame ${stopped.frames} of 1000000: play goes on from there, and the timeline goes back.`,
    `after Cancel at load the page says ${JSON.stringify(stopped.message)}`);
  const first = await expectTailText(run, page, 'far-cancel-load');

  // The slider far ahead, within the recording.
  await page.$eval('#timeline-slider', (slider) => {
    slider.value = '300000';
    slider.dispatchEvent(new Event('input', {bubbles: true}));
  });
  check(/^Going to frame 300,000: /.test(await waitForJump(page)), 'no progress for the slider jump');
  await cancelJump(page);
  const slid = await expectTailText(run, page, 'far-cancel-slider');
  check(slid > first && slid < 300000, `the slider jump stopped at frame ${slid}, from ${first}`);
  const thrown = devtools.filter((m) => m.type === 'pageerror' || m.type === 'error');
  check(thrown.length === 0, `the page threw: ${JSON.stringify(thrown)}`);
  await page.close();

  // A long jump to its end, auto play without traces: the frame asked for, the text there.
  const {page: whole} = await openPage(run, 'vantor-manual.html', '?keys=a&at=3000000');
  await waitForJump(whole);
  await waitForState(whole, ['stopped']);
  check(await expectTailText(run, whole, 'far-whole', ['0:a']) === 3000000, 'the long jump ended elsewhere');
}

// A drag while a GIF is written turns nothing: the camera stays, the GIF is
// written; after it a drag turns the picture again.
async function gifDrag(run) {
  const {page} = await openPage(run, 'vantor-manual.html', '?keys=p,m,a&at=600');
  await waitForState(page, ['stopped']);
  await downloadsOf(run, page, 'gif-drag');
  await setGifFields(page, {'gif-first': '1', 'gif-last': '600', 'gif-every': '1', 'gif-scale': '0.25'});
  await page.click('#gif-save');
  await page.waitForFunction(() => document.body.dataset.gif === 'writing', {timeout: WaitMs, polling: 20});
  await dragCanvas(page, 200, 80);
  check((await pageData(page)).gif === 'writing', 'the GIF was written before the drag ended: the test no longer tests it');
  await page.waitForFunction(() => document.body.dataset.gif !== 'writing', {timeout: WaitMs + FrameWaitMs * 600, polling: 50});
  const data = await pageData(page);
  check(data.gif === 'saved', `Save GIF: ${data.gif}: ${data.message}`);
  check(await page.$eval('#canvas', (c) => c.dataset.view) === '0,0', 'a drag during the GIF turned the camera');
  await dragCanvas(page, 200, 80);
  check(await page.$eval('#canvas', (c) => c.dataset.view) !== '0,0', 'a drag after the GIF turns nothing');
}

// The notation: moves= plays as vantor-replay --moves does; a refused revolve
// is reported with its place; bad sequences are refused with the parser's
// line; the move field plays a sequence, and the status line writes it back.
const BadMoves = [
  ['(1,0)/(-1 -1)', "column 11: expected ',' between the two turns"],
  ['(7,0)', "column 2: expected the upper layer's turn from -5 to 6, not 7"],
  ['(1,0', "column 5: expected ')' to close the '(' of column 1"],
  ['(1,0)x', "column 6: expected a turn (x,y) or '/'"],
];

async function notation(run) {
  const played = {keys: ['0:p'], moves: '(1,0)/(-1,-1)/(0,1)', frames: 300};
  const {page} = await openPage(run, 'vantor-manual.html',
    `${scriptQuery(played)}&moves=${encodeURIComponent(played.moves)}`);
  await waitForState(page, ['stopped'], played.frames);
  const expected = await replayRun(run, played);
  check(expected.stdout.includes('Revolve End') && expected.stderr === '', 'the reference has no revolve, or not all moves');
  await expectSameText(run, 'moves', await consoleText(page), expected.stdout);
  const status = (await pageData(page)).status;
  check(status.includes(`moves ${played.moves} ·`), `the status line says ${JSON.stringify(status)}`);
  await page.close();

  const refused = {keys: [], moves: '(-1,0) /', frames: 30};
  const {page: refusedPage} = await openPage(run, 'vantor-manual.html',
    `${scriptQuery(refused)}&moves=${encodeURIComponent(refused.moves)}`);
  await waitForState(refusedPage, ['stopped'], refused.frames);
  const replayLine = (await replayRun(run, refused)).stderr.trim().split('\n').pop();
  const message = (await pageData(refusedPage)).message;
  check(/^vantor-replay: --moves: move 2 of 2 \('\/' at column 8, a revolve\) refused before frame \d+/.test(replayLine),
    `the replay says ${JSON.stringify(replayLine)}`);
  check(message.startsWith('moves=: ' + replayLine.replace(/^vantor-replay: --moves: /, '')),
    `the page says ${JSON.stringify(message)}; vantor-replay ${JSON.stringify(replayLine)}`);
  await refusedPage.close();

  for (const [moves, error] of BadMoves) {
    const {page: bad, devtools} = await openPage(run, 'vantor-manual.html', `?moves=${encodeURIComponent(moves)}`);
    await waitForState(bad, ['refused']);
    const line = `vantor-manual.html: moves=${moves}: ${error}; the program has not started.`;
    const shown = (await pageData(bad)).message;
    check(shown === line, `moves=${moves}: the page says ${JSON.stringify(shown)}, not ${JSON.stringify(line)}`);
    check(devtools.some((m) => m.type === 'error' && m.text === line), `moves=${moves}: not in the developer console`);
    check(await consoleText(bad) === '', `moves=${moves}: the program printed something`);
    await bad.close();
  }

  // The field, live: a bad sequence plays nothing; a good one plays, written back.
  const {page: live} = await openPage(run, 'vantor-manual.html');
  await waitForState(live, ['live']);
  await live.type('#moves-input', '(1,0)/(-1 -1)');
  await live.click('#moves-form button');
  const after = await pageData(live);
  check(after.message === "moves: column 11: expected ',' between the two turns; nothing plays.",
    `the field's fault shows ${JSON.stringify(after.message)}`);
  check(after.status.includes('moves none ·'), `a refused sequence moved: ${after.status}`);
  await live.$eval('#moves-input', (input) => { input.value = ''; });
  await live.type('#moves-input', ' 1 , 0 / ( -1,-1 ) /');
  await live.click('#moves-form button');
  await live.waitForFunction(() => /moves \(1,0\)\/\(-1,-1\)\/ ·/.test(document.getElementById('puzzle-status').textContent),
    {timeout: WaitMs + FrameWaitMs * 300});
  const keys = linkKeys(await copiedLink(live)).map((k) => k.split(':')[1]).join('');
  check(keys === '23153', `the field sent the keys ${keys}, not 2 3 1 5 3`);
}

// The status line: revolve possible or blocked with the pieces that block
// it, solved at the start, after a reset and after moves and their inverse,
// not solved after one turn; never in the console panel.
async function status(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  const steps = [
    [null, 'moves none · revolve possible · solved'],
    ['1', 'moves (-1,0) · revolve blocked by corner 0 and corner 3 · not solved'],
    ['4', 'moves none · revolve blocked by corner 0, corner 3, corner 4 and corner 7 · solved'],   // the whole puzzle turned: moves count from here
    ['r', 'moves none · revolve possible · solved'],
    ['2', 'moves (1,0) · revolve possible · not solved'],
  ];
  for (const [key, expected] of steps) {
    if (key)
      await page.keyboard.press(key);
    await settle(page);
    const shown = await waitForRest(page);
    check(shown.endsWith(` · ${expected}`) && /^frame \d+ · /.test(shown),
      `after ${key}: the status line says ${JSON.stringify(shown)}, not "frame N · ${expected}"`);
  }
  await page.keyboard.press('r');
  for (const [moves, after] of [['(1,0)/(-1,-1)/(0,1)', 'not solved'], ['(0,-1)/(1,1)/(-1,0)', 'solved']]) {
    await page.$eval('#moves-input', (input) => { input.value = ''; });
    await page.type('#moves-input', moves);
    await page.click('#moves-form button');
    await page.waitForFunction(() => document.body.dataset.movesPending === '0' &&
      !/moving/.test(document.getElementById('puzzle-status').textContent),
    {timeout: WaitMs + FrameWaitMs * 600, polling: 20});
    const shown = (await pageData(page)).status;
    check(shown.endsWith(` · ${after}`), `after ${moves}: the status line says ${JSON.stringify(shown)}`);
  }
  const role = await page.$eval('#status-puzzle', (s) => s.getAttribute('role'));
  check(role === 'status', `the status line's live part has role ${role}`);
  check(!(await consoleText(page)).includes('revolve'), 'the status line went into the console panel');
}

// ---- offline and installable ----

// The cache of the service worker in a site folder, as its sw.js names it.
async function workerCache(site) {
  const match = /const Cache = '([^']+)';/.exec(await readFile(path.join(site, 'sw.js'), 'latin1'));
  check(match, `${site}/sw.js names no cache`);
  return match[1];
}

// What the page's origin has cached, and whether a worker controls the page.
function offlineState(page) {
  return page.evaluate(async () => ({keys: await caches.keys(), controlled: navigator.serviceWorker.controller !== null}));
}

// cdp, when given, stops the workers between two looks, once a second, as
// the browser stops an idle one: headless chromium under the driver may hold
// a registration's update and the new worker's taking over up while the old
// worker runs.
async function waitForCaches(page, wanted, cdp = null) {
  const deadline = Date.now() + (cdp ? 4 * WaitMs : WaitMs);
  for (;;) {
    const state = await offlineState(page);
    if (state.controlled && JSON.stringify(state.keys) === JSON.stringify(wanted))
      return;
    check(Date.now() < deadline, `the caches are ${JSON.stringify(state)}, not ${JSON.stringify(wanted)} under a worker`);
    if (cdp)
      await cdp.send('ServiceWorker.stopAllWorkers');
    await new Promise((done) => setTimeout(done, cdp ? 1000 : 100));
  }
}

// A blank page brought to the front: a program page behind it draws no
// frames, as in a tab not shown. While a page of the site draws its frames
// in front, chromium holds up its registration's updates, for up to a
// minute; behind the blank page they run at once. Resolves to a function
// that brings `page` to the front again and closes the blank one.
async function behindBlankPage(run, page) {
  const blank = await run.browser.newPage();
  await blank.bringToFront();
  return async () => {
    await page.bringToFront();
    await blank.close();
  };
}

// The page runs: live, frames going on, the banner in the panel.
async function expectRunning(run, page, what) {
  await waitForState(page, ['live']);
  await page.waitForFunction(() => Number(document.body.dataset.frames) >= 10, {timeout: WaitMs});
  const banner = await replayText(run, Banner);
  check((await consoleText(page)).startsWith(banner), `${what}: the panel does not hold the banner`);
}

// A copy of the site, which a test may rebuild, served with that Cache-Control.
async function serveSiteCopy(run, cacheControl) {
  const site = path.join(run.work, 'site');
  await cp(run.site, site, {recursive: true});
  const server = await startServer(site, 0, cacheControl);
  return {site, server, url: server.url + 'vantor-manual.html'};
}

// The first visit: the page runs, and its worker keeps the site's first
// build. Resolves to that build's cache.
async function openFirstBuild(run, page, url, site, what) {
  await page.goto(url, {waitUntil: 'load', timeout: WaitMs});
  await expectRunning(run, page, what);
  const first = await workerCache(site);
  await waitForCaches(page, [first]);
  return first;
}

// A new build, as the build makes it: marker appended to each of files in the
// site folder, the worker written anew. Resolves to the new worker's cache.
async function rebuild(site, files, marker) {
  for (const file of files)
    await appendFile(path.join(site, file), marker);
  const web = fileURLToPath(new URL('../../web/', import.meta.url));
  await promisify(execFile)('cmake', [`-DSITE=${site}`, `-DTEMPLATE=${web}sw.js.in`, '-P', `${web}service_worker.cmake`],
    {timeout: WaitMs});
  return workerCache(site);
}

// One visit, then no server: the pages still open and run, the index with its
// picture. Before that, a new build (a changed file, its new worker) replaces
// the old files once no page of the old build is open. Chromium finds the
// page installable: manifest, icons, worker.
async function offline(run) {
  const {site, server, url} = await serveSiteCopy(run, 'no-store');
  const page = await run.browser.newPage();
  try {
    const first = await openFirstBuild(run, page, url, site, 'online');
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);

    // A new build: one file changed, the worker written anew as the build does.
    const marker = '/* the next build */\n';
    const second = await rebuild(site, ['page.css'], marker);
    check(second !== first, 'the new build\'s worker has the old version');
    await page.reload({waitUntil: 'load', timeout: WaitMs});
    const toFront = await behindBlankPage(run, page);
    // The browser's own look for a new worker, as it makes one on a later visit.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    // The page of the old build keeps its files until it is reloaded.
    await waitForCaches(page, [first, second]);
    await toFront();
    await page.waitForFunction(() => document.getElementById('new-build') !== null, {timeout: WaitMs})
      .catch(() => check(false, 'the page of the old build does not say that a new version is ready'));
    await page.reload({waitUntil: 'load', timeout: WaitMs});
    await waitForCaches(page, [second]);

    await server.close();
    await page.reload({waitUntil: 'load', timeout: WaitMs});
    await expectRunning(run, page, 'with no server');
    const css = await page.evaluate(() => fetch('page.css').then((r) => r.text()));
    check(css.endsWith(marker), 'with no server the page has the old build\'s page.css');
    await page.goto(`${server.url}vantor.html?key=0:p&frames=20`, {waitUntil: 'load', timeout: WaitMs});
    await waitForState(page, ['stopped'], 20);
    await page.goto(server.url, {waitUntil: 'load', timeout: WaitMs});
    check(await page.$eval('#demo', (img) => img.complete && img.naturalWidth === 400), 'no server: the index shows no picture');
  } finally {
    await server.close().catch(() => {});
  }
}

// ---- a new build for every reader ----

// A file of the site as the page's own requests get it.
function pageFile(page, file) {
  return page.evaluate((name) => fetch(name).then((response) => response.text()), file);
}

function newBuildNote(page) {
  return page.evaluate(() => document.getElementById('new-build')?.textContent ?? null);
}

// A rebuilt site behind a server that lets the browser keep every file for a
// day. Each load looks for a new worker (sw.js past the HTTP cache), which
// fetches the new build from the server, not from the HTTP cache. The pages
// open on the old build say that a new version is ready and keep the old
// build's files, the GIF encoder that loads at its first use included, also
// after the browser has stopped the worker; a reload gets the new build whole.
async function newBuild(run) {
  const {site, server, url} = await serveSiteCopy(run, 'max-age=86400');
  const old = await run.browser.newPage();
  try {
    const first = await openFirstBuild(run, old, url, site, 'the first build');
    const updateViaCache = await old.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.updateViaCache));
    check(updateViaCache === 'none', `the worker is registered with updateViaCache '${updateViaCache}'`);
    const oldGif = await pageFile(old, 'gif.js');
    check(await newBuildNote(old) === null, 'the first build says a new version is ready');

    const marker = '/* the next build */\n';
    const second = await rebuild(site, ['gif.js', 'page.css'], marker);
    const cdp = await old.createCDPSession();
    await cdp.send('ServiceWorker.enable');
    // The new tab stops before its first frame: a page of the site drawing
    // frames in front holds up the registration's update for up to a minute.
    const tab = await run.browser.newPage();
    await tab.goto(`${url}?frames=0`, {waitUntil: 'load', timeout: WaitMs});
    await waitForCaches(tab, [first, second], cdp);   // the update that the new tab's load asked for
    for (const [name, page] of [['the open page', old], ['the new tab', tab]]) {
      // The new worker's taking over waits on the browser, slow on a loaded
      // machine. The open page is behind the new tab, with no animation
      // frames: polled by the clock.
      await page.waitForFunction(() => document.getElementById('new-build') !== null,
        {timeout: 3 * WaitMs, polling: 100})
        .catch(() => check(false, `${name} of the first build does not say that a new version is ready`));
      const note = await newBuildNote(page);
      check(note === 'A new version is ready: reload', `${name}: '${note}'`);
    }
    const kept = await old.evaluate((name) => caches.open(name).then((c) => c.match('gif.js')).then((r) => r.text()), second);
    check(kept.endsWith(marker), 'the new build\'s cache holds the old gif.js, from the HTTP cache');

    // The worker stopped, as the browser stops an idle one: started again, it
    // still knows each page's build.
    await cdp.send('ServiceWorker.stopAllWorkers');
    check(await pageFile(old, 'gif.js') === oldGif, 'the page of the first build got the new build\'s gif.js');
    check(!(await pageFile(old, 'page.css')).endsWith(marker), 'the page of the first build got the new page.css');

    await tab.close();
    await old.reload({waitUntil: 'load', timeout: WaitMs});
    await expectRunning(run, old, 'the new build');
    check((await pageFile(old, 'gif.js')).endsWith(marker), 'after a reload the page has the old gif.js');
    check(await newBuildNote(old) === null, 'the new build says a new version is ready');
    await waitForCaches(old, [second]);
  } finally {
    await server.close().catch(() => {});
  }
}

// ---- accessible ----

// Tab by Tab through the page: what takes the focus, and whether it shows.
async function tabOrder(page, presses) {
  await page.evaluate(() => document.activeElement.blur());
  const seen = [];
  for (let i = 0; i < presses; i++) {
    await page.keyboard.press('Tab');
    seen.push(await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      return {name: e.id || e.dataset.key || e.tagName, shown: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0};
    }));
  }
  return seen;
}

// Each page's controls are real buttons and inputs with names (a key's button
// is named by its key and command), the keyboard reaches all of them with a
// visible focus, and axe-core finds nothing wrong live, paused, refused and
// ended, nor on the index.
async function accessible(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await waitForVideoOffer(page);    // the controls are all there once the video encoders have answered
  const snapshot = await page.accessibility.snapshot({interestingOnly: true});
  const named = [];
  const walk = (node) => {
    if (node.role === 'button')
      named.push(node.name);
    for (const child of node.children || [])
      walk(child);
  };
  walk(snapshot);
  const keys = await page.$$eval('button[data-key]', (all) => all.map((b) =>
    b.textContent.replace(/\s+/g, ' ').trim()));
  check(keys.length === 23, `${keys.length} key buttons`);
  for (const name of keys)
    check(named.includes(name), `no button named ${JSON.stringify(name)} (named: ${JSON.stringify(named)})`);

  const wanted = await page.evaluate(() => [...document.querySelectorAll('button, input, a[href], [tabindex="0"]')]
    .filter((e) => !e.disabled && e.offsetParent !== null).map((e) => e.id || e.dataset.key || e.tagName));
  const order = await tabOrder(page, wanted.length + 3);
  for (const name of wanted)
    check(order.some((o) => o.name === name), `the keyboard does not reach ${name} (reached ${order.map((o) => o.name)})`);
  for (const o of order.filter((o) => wanted.includes(o.name)))
    check(o.shown, `${o.name} takes the focus without showing it`);

  let violations = await axeViolations(page);
  check(violations.length === 0, `live: ${violations.join('; ')}`);
  await page.click('#timeline-play');
  await waitForState(page, ['paused']);
  violations = await axeViolations(page);
  check(violations.length === 0, `paused: ${violations.join('; ')}`);
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await waitForState(page, ['ended']);
  violations = await axeViolations(page);
  check(violations.length === 0, `ended: ${violations.join('; ')}`);

  const refused = (await openPage(run, 'vantor-manual.html', '?frames=abc')).page;
  await waitForState(refused, ['refused']);
  violations = await axeViolations(refused);
  check(violations.length === 0, `refused: ${violations.join('; ')}`);
  const index = (await openPage(run, 'index.html')).page;
  violations = await axeViolations(index);
  check(violations.length === 0, `index.html: ${violations.join('; ')}`);
}

// Scramble, then Solve, each played through the keys: not solved, then
// solved; the solution's line in the messages; the keys go into the link.
async function solve(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await page.keyboard.press('m');
  const played = async (button) => {
    await page.click(button);
    await page.waitForFunction(() => document.body.dataset.solverAsked === undefined &&      // the solver's worker has answered
      document.body.dataset.movesPending === '0' && !/moving/.test(document.getElementById('puzzle-status').textContent),
    {timeout: WaitMs + FrameWaitMs * 2000, polling: 20});
    return pageData(page);
  };
  const scrambled = await played('#scramble');
  check(/^scramble \d+: [-0-9(),/]+ \(\d+ moves\)$/.test(scrambled.message), `the scramble's message: ${scrambled.message}`);
  check(scrambled.status.endsWith(' · not solved'), `after Scramble the status line says ${scrambled.status}`);
  const solved = await played('#solve');
  check(/^solution: [-0-9(),/]+ \(\d+ moves?\)$/.test(solved.message), `the solution's message: ${solved.message}`);
  check(solved.status.endsWith(' · solved'), `after Solve the status line says ${solved.status}`);
  const keys = linkKeys(await expectLinkedText(run, page, 'solve'));
  check(keys.length > 10, `the link holds ${keys.length} keys of the scramble and the solution`);
  check((await played('#solve')).message === 'Solve: the puzzle is solved.', 'Solve on a solved puzzle');
}

// vantor-replay's scramble of seed and, with solve, its shortest solution, in the notation.
async function replayShortest(run, seed, solve = true) {
  // Its tables from the tests' cache (--tables), else built in the work folder.
  const env = {...process.env, XDG_CACHE_HOME: run.tables || path.join(run.work, 'cache')};
  delete env.DISPLAY;
  const {stderr} = await promisify(execFile)(run.replay,
    ['--scramble', String(seed), '--key', '0:m', ...(solve ? ['--solve', '0', '--optimal'] : []), '--frames', '1000'],
    {env, encoding: 'latin1', timeout: WaitMs * 4});
  const scramble = /^scramble \d+: (\S+) /m.exec(stderr);
  const solution = /^solution from frame \d+: (\S+) (\(.*\))$/m.exec(stderr) || (solve ? null : []);
  if (!scramble || !solution)
    throw new Failure(`vantor-replay --optimal printed: ${stderr}`);
  return {scramble: scramble[1], moves: solution[1], length: solution[2]};
}

// Solve with Shortest: the scramble of seed 1 played through the move field,
// then its shortest solution as vantor-replay --optimal gives it, while the
// page's frames go on; then a deep position's search cancelled at a depth,
// and nothing plays; the fast Solve works after it.
async function solveShortest(run) {
  const native = await replayShortest(run, 1);
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await page.keyboard.press('m');
  await typeMoves(page, native.scramble);
  await waitForSequenceEnd(page);
  await page.click('#solve-shortest');
  const before = Number((await pageData(page)).frames);
  await page.click('#solve');
  await page.waitForFunction(() => document.body.dataset.shortest === 'searching', {timeout: WaitMs, polling: 20});
  check(!(await page.$eval('#shortest-progress', (line) => line.hidden)), 'no progress line while the search runs');
  await page.waitForFunction(() => document.body.dataset.shortest === undefined, {timeout: WaitMs * 4, polling: 50});
  const solved = await pageData(page);
  check(Number(solved.frames) > before + 10, `the page ran ${solved.frames - before} frames while the worker searched`);
  const expected = `solution: ${native.moves} ${native.length}`;
  check(solved.message === expected, `the page's shortest solution: ${solved.message}, vantor-replay's: ${expected}`);
  check(/, the shortest\)$/.test(solved.message), `a proven solution says so: ${solved.message}`);
  await waitForSequenceEnd(page);
  check((await pageData(page)).status.endsWith(' · solved'), 'solved after the shortest solution');

  await typeMoves(page, (await replayShortest(run, 8, false)).scramble);
  await waitForSequenceEnd(page);
  await page.$eval('#shortest-seconds', (field) => { field.value = '600'; });
  await page.click('#solve');
  await page.waitForFunction(() => /^depth /.test(document.body.dataset.shortestProgress || '') &&
    document.body.dataset.shortest === 'searching', {timeout: WaitMs * 4, polling: 20});
  check(/^searching depth \d+ …$/.test(await page.$eval('#shortest-progress-text', (text) => text.textContent)),
    'the progress line names the depth');
  const violations = await axeViolations(page);
  check(violations.length === 0, `the page while the shortest mode searches: ${violations.join('; ')}`);
  await page.click('#shortest-cancel');
  await waitForSolverAnswer(page);
  const cancelled = await pageData(page);
  check(cancelled.message === 'Solve: cancelled; nothing plays.', `after Cancel: ${cancelled.message}`);
  check(cancelled.movesPending === '0' && cancelled.status.endsWith(' · not solved'), 'Cancel played nothing');
  check(await page.$eval('#shortest-progress', (line) => line.hidden), 'the progress line stays after Cancel');
  await page.click('#solve-shortest');
  await page.click('#solve');
  await waitForSolverAnswer(page);
  check(/^solution: [-0-9(),/]+ \(\d+ moves?\)$/.test((await pageData(page)).message), 'the fast Solve after Cancel');
  check((await waitForSequenceEnd(page)).status.endsWith(' · solved'), 'solved by the fast Solve after Cancel');
}

// ---- sequences that hold, and the moves as a list ----

const Sequence = '(1,0)/(-1,-1)/(-2,1)/(3,0)/';       // 8 moves, 4 of them revolves

// The move field's sequence played from here.
async function typeMoves(page, moves) {
  await page.$eval('#moves-input', (input, text) => { input.value = text; }, moves);
  await page.click('#moves-form button');
}

// Waits until no move of a sequence waits and no piece moves.
// The solver's worker has answered what Solve or Scramble asked.
async function waitForSolverAnswer(page) {
  await page.waitForFunction(() => document.body.dataset.solverAsked === undefined, {timeout: WaitMs, polling: 20});
}

async function waitForSequenceEnd(page, frames = 2000) {
  await page.waitForFunction(() => document.body.dataset.solverAsked === undefined &&
    document.body.dataset.movesPending === '0' &&
    !/moving/.test(document.getElementById('puzzle-status').textContent),
  {timeout: WaitMs + FrameWaitMs * frames, polling: 20});
  return pageData(page);
}

async function waitForFrames(page, frames) {
  await page.waitForFunction((n) => Number(document.body.dataset.frames) >= n,
    {timeout: WaitMs + FrameWaitMs * frames, polling: 20}, frames);
}

function count(text, word) {
  return text.split(word).length - 1;
}

// A sequence plays to its end through keys that change no piece (traces,
// speeds, a spin), typed and from Scramble; a move key stops it and the
// page says after which move; a speed chosen during a sequence reaches it
// as it reaches vantor-replay's --moves; "to the end of the moves" at once.
async function sequences(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  const started = Number((await pageData(page)).frames);
  await typeMoves(page, Sequence);
  await waitForFrames(page, started + 40);
  for (const key of ['p', 'x', 'x', 'h'])
    await page.keyboard.press(key);
  let data = await waitForSequenceEnd(page);
  check(data.status.includes(`moves ${Sequence} ·`), `traces, a spin and help cut the sequence short: ${data.status}`);
  check(!/stopped/.test(data.message), `the sequence says it stopped: ${data.message}`);
  await page.click('#timeline-play');
  await expectLinkedText(run, page, 'sequence-held');

  // Scramble, with the fastest speed and traces chosen while it plays.
  await page.focus('#canvas');            // the link field has the focus
  await page.keyboard.press('r');
  await page.click('#scramble');
  await waitForSolverAnswer(page);
  await page.keyboard.press('m');
  await page.keyboard.press('p');
  data = await waitForSequenceEnd(page);
  const scrambled = /^scramble \d+: ([-0-9(),/]+) \(\d+ moves\)$/.exec(data.message);
  check(scrambled, `the scramble's message: ${data.message}`);
  // The status counts the whole scramble, also where it passed through a
  // turned solved puzzle.
  const counted = / · moves (\S+) · /.exec(data.status);
  check(counted && scrambled[1] === counted[1],
    `speed and traces cut the scramble short: ${data.status}; ${data.message}`);

  // A move key during a sequence stops it, and the page says where.
  await page.keyboard.press('n');
  await page.keyboard.press('r');
  await typeMoves(page, Sequence);
  await waitForFrames(page, Number((await pageData(page)).frames) + 120);
  await page.keyboard.press('4');
  data = await waitForSequenceEnd(page);
  check(/^moves: stopped after move [1-7] of 8: a key changed the pieces\.$/.test(data.message),
    `a move key during the sequence: ${data.message}`);
  check(!data.status.includes(`moves ${Sequence} ·`), `the sequence played on: ${data.status}`);
  await page.click('#timeline-play');
  await expectLinkedText(run, page, 'sequence-stopped');

  // "To the end of the moves": the sequence's last frame at once, paused.
  await page.focus('#canvas');
  await page.keyboard.press('r');
  await typeMoves(page, Sequence);
  await page.click('#moves-end');
  data = await pageData(page);
  check(data.state === 'paused' && data.movesPending === '0' && data.status.includes(`moves ${Sequence} · revolve`),
    `to the end of the moves: ${JSON.stringify(data)}`);
  await expectLinkedText(run, page, 'sequence-at-once');
  await page.click('#scramble-at-once');
  await page.click('#scramble');
  await waitForSolverAnswer(page);
  data = await pageData(page);
  check(data.state === 'paused' && data.movesPending === '0' && data.status.endsWith('not solved'),
    `Scramble at once: ${JSON.stringify(data)}`);
  await page.close();

  // m during a sequence: the page as vantor-replay with the same keys; without
  // the m the replay has not played all the revolves by then.
  const fast = {keys: ['0:p', '30:m'], moves: Sequence};
  const {page: hurried} = await openPage(run, 'vantor-manual.html',
    `${scriptQuery(fast)}&moves=${encodeURIComponent(Sequence)}`);
  await waitForState(hurried, ['live'], 400);
  await waitForSequenceEnd(hurried);
  await hurried.click('#timeline-play');
  const end = Number((await pageData(hurried)).frames);
  const withM = await replayRun(run, {...fast, frames: end});
  await expectSameText(run, 'sequence-fastest', await consoleText(hurried), withM.stdout);
  const whole = count((await replayRun(run, {keys: ['0:p'], moves: Sequence, frames: 2000})).stdout, 'Revolve End');
  check(count(withM.stdout, 'Revolve End') === whole, `with m, the revolves have not all ended by frame ${end}`);
  const withoutM = await replayRun(run, {keys: ['0:p'], moves: Sequence, frames: end}, true);
  check(count(withoutM.stdout, 'Revolve End') < whole, `without m the sequence also ends by frame ${end}`);
}

// The list's moves, as buttons: their texts and groups.
function listedMoves(page) {
  return page.$$eval('#moves-list .moves-group', (groups) => groups.map((g) => ({
    name: g.querySelector('h3').textContent,
    moves: [...g.querySelectorAll('li')].map((li) => li.textContent),
  })));
}

function currentMoves(page) {
  return page.$$eval('#moves-list [aria-current]', (all) => all.map((li) => `${li.getAttribute('aria-current')}:${li.textContent}`));
}

async function expectCurrent(page, wanted, what) {
  const current = await currentMoves(page);
  check(current.length === 1 && current[0] === `step:${wanted}`, `${what}: the current move is ${JSON.stringify(current)}`);
}

// After a scramble: the status counts its moves, all of them, also where it
// passed through a turned solved puzzle.
async function expectScrambleStatus(page, scramble, what) {
  const data = await pageData(page);
  const counted = / · moves (\S+) · /.exec(data.status);
  check(counted && counted[1] === scramble,
    `${what}: the status line says ${JSON.stringify(data.status)} after ${scramble}`);
  return data;
}

async function expectMovesStatus(page, written, what) {
  const data = await pageData(page);
  check(data.status.includes(`moves ${written} ·`), `${what}: the status line says ${JSON.stringify(data.status)}`);
  return data;
}

// The moves listed as entered, the current one marked (the layer turning
// too); a click or Enter on a move goes to where it ends; a move back and
// forward by key and button; one undo takes back a turn (4,-1), one a whole
// Solve; Ctrl+Z with a button in focus.
async function movesList(run) {
  const {page} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await page.keyboard.press('2');
  await waitForRest(page);
  await typeMoves(page, '(1,1)');
  await page.waitForSelector('#moves-list li[aria-current] span.upper.turning', {timeout: WaitMs});
  await page.waitForSelector('#moves-list li[aria-current] span.bottom.turning', {timeout: WaitMs});
  await waitForSequenceEnd(page);
  await page.focus('#canvas');
  await page.keyboard.press('m');
  await typeMoves(page, '(4,-1)/ (-1,-1)');
  await waitForSequenceEnd(page);
  const groups = JSON.stringify(await listedMoves(page));
  check(groups === JSON.stringify([{name: 'by hand', moves: ['(1,0)']}, {name: 'typed', moves: ['(1,1)']},
                                   {name: 'typed', moves: ['(4,-1)', '/', '(-1,-1)']}]), `the list: ${groups}`);
  await expectCurrent(page, '(-1,-1)', 'after the sequence');
  const marks = await page.$$eval('#timeline-marks option', (all) => all.map((o) => Number(o.value)));
  check(marks.length === 6, `marks on the slider at ${marks} for 5 moves`);

  // A move's end is a mark; the next move's key goes in at that frame, after its picture.
  const goesTo = async (what, move, mark) => {
    const data = await pageData(page);
    check(data.state === 'paused' && Number(data.frames) === marks[mark], `${what}: ${JSON.stringify(data)}`);
    await expectCurrent(page, move, what);
  };
  const moveButton = (n) => `#moves-list .moves-group:nth-child(3) li:nth-child(${n}) button`;
  await page.click(moveButton(1));
  await goesTo('a click on (4,-1)', '(4,-1)', 3);
  await page.focus(moveButton(2));
  await page.keyboard.press('Enter');
  await goesTo('Enter on /', '/', 4);
  await page.keyboard.press(',');
  await goesTo('the key ,', '(4,-1)', 3);
  await page.keyboard.press('.');
  await goesTo('the key .', '/', 4);
  await page.click('#move-back');
  await page.click('#move-back');
  await goesTo('two moves back', '(1,1)', 2);
  await page.click('#move-forward');
  await goesTo('a move forward', '(4,-1)', 3);
  await page.click('#timeline-back');
  const data = await pageData(page);
  check(Number(data.frames) === marks[3] - 1, `the frame step went to ${data.frames}, not ${marks[3] - 1}`);
  check(await page.$('#moves-list li[aria-current] span.bottom.turning'), 'a frame before its end the turn is not marked turning');

  // Undo by a move: (-1,-1), then the whole (4,-1).
  await page.click('#timeline-newest');
  await page.click('#timeline-undo');
  await expectMovesStatus(page, '(6,0)/', 'undo of (-1,-1)');
  await page.click('#timeline-undo');
  await expectMovesStatus(page, '(6,0)', 'undo of /');
  await page.click('#timeline-undo');
  await expectMovesStatus(page, '(2,1)', 'one undo of (4,-1)');
  await expectLinkedText(run, page, 'list-undone');

  // One undo takes back a whole Solve, one a whole Scramble with its reset.
  await page.click('#scramble-at-once');
  await page.click('#scramble');
  const scrambled = await waitForSequenceEnd(page);
  const scramble = /^scramble \d+: ([-0-9(),/]+) /.exec(scrambled.message)[1];
  await page.click('#solve');
  await waitForSolverAnswer(page);
  await page.click('#moves-end');
  const solved = await waitForSequenceEnd(page);
  check(solved.status.endsWith(' · solved'), `after Solve: ${solved.status}`);
  await page.click('#timeline-undo');
  const unsolved = await expectScrambleStatus(page, scramble, 'one undo of Solve');
  check(unsolved.status.endsWith(' · not solved'), `after the undo of Solve: ${unsolved.status}`);
  await page.click('#timeline-redo');
  check((await pageData(page)).status.endsWith(' · solved'), 'redo of Solve');
  // Ctrl+Z with a button in focus, not the picture.
  await page.focus('#scramble');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await expectMovesStatus(page, '(2,1)', 'Ctrl+Z twice on the Scramble button');
  // In a text field Ctrl+Z is the field's.
  await page.focus('#moves-input');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await expectMovesStatus(page, '(2,1)', 'Ctrl+Z in the move field');
  const violations = await axeViolations(page);
  check(violations.length === 0, `with moves listed: ${violations.join('; ')}`);
}

// ---- turning the view by drag ----

// A drag across the canvas from its centre by dx, dy pixels, in steps.
async function dragCanvas(page, dx, dy) {
  const box = await (await page.$('#canvas')).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let step = 1; step <= 5; step++)
    await page.mouse.move(x + dx * step / 5, y + dy * step / 5);
  await page.mouse.up();
}

function programState(page) {
  return page.evaluate(() => Array.from(window.Vantor.player.timeline.program.stateBytes()).join(','));
}

// Drags turn the picture and nothing else: a scripted run with drags all the
// way prints the replay's bytes and ends in the same program state as one
// without; paused, a drag turns the picture at once, a double click turns it
// back; a tap gives the canvas the keyboard and sends no key; a copied link
// carries the camera and opens on the same picture.
const DragScript = {keys: ['0:p', '0:t', '0:1', '20:4', '40:3', '60:o'], frames: 150};

async function drag(run) {
  const expected = await replayText(run, DragScript);
  const plain = (await openPage(run, 'vantor-manual.html', scriptQuery(DragScript))).page;
  await waitForState(plain, ['stopped'], DragScript.frames);
  const plainState = await programState(plain);
  const plainPicture = await (await plain.$('#canvas')).screenshot();
  await plain.close();

  const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(DragScript));
  let drags = 0;
  while (await page.evaluate(() => document.body.dataset.state) !== 'stopped') {
    await dragCanvas(page, 60 - 30 * (drags % 4), 25);
    drags++;
    check(drags < 2000, 'the script does not stop');
  }
  check(drags >= 2, `only ${drags} drags during the run`);
  await expectSameText(run, 'drag', await consoleText(page), expected);
  check(await programState(page) === plainState, 'the drags changed the program\'s state');
  check(await page.$eval('#canvas', (c) => c.dataset.view) !== '0,0', 'the drags did not turn the camera');

  // Paused: the picture turns with a drag, and back with a double click.
  const canvas = await page.$('#canvas');
  const corner = await canvas.boundingBox();
  await page.mouse.click(corner.x + 50, corner.y + 50, {count: 2});
  await settle(page);
  const straight = await canvas.screenshot();
  check(Buffer.compare(straight, plainPicture) === 0,
    'after a double click the picture is not the one without drags');
  await dragCanvas(page, 80, -40);
  await settle(page);
  const turned = await canvas.screenshot();
  check(Buffer.compare(turned, straight) !== 0, 'a drag while paused did not turn the picture');
  const view = await page.$eval('#canvas', (c) => c.dataset.view);

  // A tap: the keyboard, no key.
  const text = await consoleText(page);
  await page.evaluate(() => document.activeElement.blur());
  const box = await canvas.boundingBox();
  await page.mouse.click(box.x + 10, box.y + 10);
  await settle(page);
  check(await page.evaluate(() => document.activeElement.id) === 'canvas', 'a tap did not give the canvas the keyboard');
  check(await consoleText(page) === text, 'a tap reached the program');

  await page.click('#link-copy');
  const link = await page.$eval('#link-field', (f) => f.value);
  check(link.includes(`view=${view}`), `the link ${link} does not hold view=${view}`);
  const opened = await run.browser.newPage();
  await opened.goto(link, {waitUntil: 'load', timeout: WaitMs});
  await waitForState(opened, ['stopped']);
  await settle(opened);
  check(await opened.$eval('#canvas', (c) => c.dataset.view) === view, 'the link opens another camera');
  check(Buffer.compare(await (await opened.$('#canvas')).screenshot(), turned) === 0,
    'the link opens on another picture');
}

// ---- GIFs from the page ----

// A GIF's structure, decoded here: the screen's size and each frame's delay
// (hundredths), and each frame's whole picture as RGB, every image drawn over
// the one before as the GIF says (the replay stores changed rectangles only);
// each image's place, its palette (its own or the screen's) and its indices.
function decodeGif(bytes) {
  check(bytes.subarray(0, 6).toString('latin1') === 'GIF89a', 'not a GIF89a file');
  const width = bytes.readUInt16LE(6);
  const height = bytes.readUInt16LE(8);
  const table = (at, flags) => {
    const size = 3 << ((flags & 7) + 1);
    return {colours: bytes.subarray(at, at + size), end: at + size};
  };
  let at = 13;
  let global = null;
  if (bytes[10] & 0x80)
    ({colours: global, end: at} = table(13, bytes[10]));
  const picture = Buffer.alloc(width * height * 3);
  const frames = [];
  let delay = null;
  const skipBlocks = () => {
    while (bytes[at] !== 0)
      at += bytes[at] + 1;
    at++;
  };
  for (;;) {
    check(at < bytes.length, 'the GIF ends without its trailer');
    const kind = bytes[at++];
    if (kind === 0x3b)
      break;
    if (kind === 0x21) {
      const label = bytes[at++];
      if (label === 0xf9)
        delay = bytes.readUInt16LE(at + 2);
      skipBlocks();
      continue;
    }
    check(kind === 0x2c, `unknown GIF block 0x${kind.toString(16)} at byte ${at - 1}`);
    const [left, top, w, h] = [0, 2, 4, 6].map((o) => bytes.readUInt16LE(at + o));
    const flags = bytes[at + 8];
    at += 9;
    let colours = global;
    if (flags & 0x80)
      ({colours, end: at} = table(at, flags));
    check(!(flags & 0x40), 'an interlaced frame');
    const minCode = bytes[at++];
    const data = [];
    while (bytes[at] !== 0) {
      data.push(bytes.subarray(at + 1, at + 1 + bytes[at]));
      at += bytes[at] + 1;
    }
    at++;
    const indices = lzwDecode(Buffer.concat(data), minCode, w * h);
    for (let i = 0; i < w * h; i++) {
      const o = ((top + Math.floor(i / w)) * width + left + (i % w)) * 3;
      colours.copy(picture, o, indices[i] * 3, indices[i] * 3 + 3);
    }
    check(delay !== null, `frame ${frames.length + 1} has no delay`);
    frames.push({delay, rgb: Buffer.from(picture), left, top, width: w, height: h, own: Boolean(flags & 0x80),
                 colours: Buffer.from(colours), indices: Buffer.from(indices)});
    delay = null;
  }
  return {width, height, frames};
}

function lzwDecode(data, minCode, count) {
  const clear = 1 << minCode;
  const out = new Uint8Array(count);
  let n = 0;
  let size = minCode + 1;
  let dict = [];
  const reset = () => {
    dict = [];
    for (let i = 0; i < clear; i++)
      dict.push([i]);
    dict.push(null, null);
    size = minCode + 1;
  };
  reset();
  let previous = null;
  let bits = 0;
  let value = 0;
  for (let i = 0; i < data.length && n < count;) {
    while (bits < size && i < data.length) {
      value |= data[i++] << bits;
      bits += 8;
    }
    if (bits < size)
      break;
    const code = value & ((1 << size) - 1);
    value >>>= size;
    bits -= size;
    if (code === clear) {
      reset();
      previous = null;
      continue;
    }
    if (code === clear + 1)
      break;
    let entry;
    if (code < dict.length)
      entry = dict[code];
    else {
      check(previous !== null && code === dict.length, `bad LZW code ${code}`);
      entry = [...previous, previous[0]];
    }
    for (const index of entry)
      if (n < count)
        out[n++] = index;
    if (previous !== null && dict.length < 4096)
      dict.push([...previous, entry[0]]);
    if (dict.length === 1 << size && size < 12)
      size++;
    previous = entry;
  }
  check(n === count, `an image of ${count} pixels holds ${n}`);
  return out;
}

// Downloads of a page into a fresh folder; wait() returns the named file once complete.
async function downloadsOf(run, page, name) {
  const folder = path.join(run.work, name);
  await rm(folder, {recursive: true, force: true});
  await mkdir(folder, {recursive: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  return folder;
}

// The last save's outcome forgotten: the save starts after the click's
// module has loaded, and until then the old outcome would pass for the new.
function forgetOutcome(page, kind) {
  return page.evaluate((k) => { delete document.body.dataset[k]; }, kind);
}

async function setGifFields(page, fields) {
  for (const [id, value] of Object.entries(fields))
    await page.$eval(`#${id}`, (input, v) => { input.value = v; }, value);
}

// A turn, a revolve, another turn, then the spin about X: the GIF of frames
// 5 to 57, every fourth (delays of 6 and 7 hundredths), at half size, from the page and from vantor-replay.
const GifScript = {keys: ['0:m', '1:3', '8:2', '10:x', '30:1'], frames: 70};
const GifOptions = {first: 5, last: 57, every: 4, scale: '0.5'};
const GifShareTolerance = 0.05;     // of each colour's own share: two rasterisers, then the box filter
const GifShareFloor = 0.002;        // of the picture: edges blended by the scaling

// vantor-replay's GIF of GifScript with options, decoded.
async function replayGif(run, name, options) {
  const reference = path.join(run.work, `${name}.replay.gif`);
  const env = {...process.env};
  delete env.DISPLAY;
  const args = ['--frames', String(GifScript.frames), '--gif', `${options.first}-${options.last}:${reference}`,
                '--every', String(options.every), '--scale', options.scale];
  for (const key of GifScript.keys)
    args.push('--key', key);
  await promisify(execFile)(run.replay, args, {env, timeout: WaitMs * 2});
  return decodeGif(await readFile(reference));
}

// The page's Save GIF with options (every '' is the page's default), its download decoded.
async function saveGif(run, page, devtools, name, options) {
  const folder = await downloadsOf(run, page, name);
  await setGifFields(page, {'gif-first': String(options.first), 'gif-last': String(options.last),
                            'gif-every': String(options.field ?? options.every), 'gif-scale': options.scale});
  await forgetOutcome(page, 'gif');
  await page.click('#gif-save');
  await page.waitForFunction(() => ['saved', 'failed', 'cancelled'].includes(document.body.dataset.gif),
    {timeout: WaitMs + FrameWaitMs * GifScript.frames, polling: 50});
  const data = await pageData(page);
  check(data.gif === 'saved', `Save GIF: ${data.gif}: ${data.message} ${JSON.stringify(devtools)}`);
  const file = path.join(folder, `vantor-manual-${options.first}-${options.last}.gif`);
  const deadline = Date.now() + WaitMs;
  let saved = null;
  while (saved === null) {
    check(Date.now() < deadline, `no complete download in ${folder}: ${await readdir(folder)}`);
    saved = await readFile(file).catch(() => null);
    if (saved !== null && saved[saved.length - 1] !== 0x3b)
      saved = null;
    await new Promise((done) => setTimeout(done, 50));
  }
  return decodeGif(saved);
}

async function gif(run) {
  // The site's encoder is the pinned package's file.
  const pinned = path.join(process.env.VANTOR_NPM_FOLDER || '.', 'node_modules/gifenc/dist/gifenc.esm.js');
  check((await readFile(path.join(run.site, 'gifenc.esm.js'))).equals(await readFile(pinned)),
    `the site's gifenc.esm.js is not ${pinned}`);

  const desktop = await replayGif(run, 'gif', GifOptions);
  const {page, devtools} = await openPage(run, 'vantor-manual.html', scriptQuery(GifScript));
  await waitForState(page, ['stopped'], GifScript.frames);
  await slideTo(page, 40);
  const before = {text: await consoleText(page), picture: await (await page.$('#canvas')).screenshot()};
  const web = await saveGif(run, page, devtools, 'gif-downloads', GifOptions);

  check(web.width === desktop.width && web.height === desktop.height && web.width === 400,
    `the page's GIF is ${web.width} x ${web.height}, the replay's ${desktop.width} x ${desktop.height}`);
  check(desktop.frames.length === 14, `the replay's GIF has ${desktop.frames.length} frames, 14 expected`);
  check(web.frames.length === desktop.frames.length,
    `the page's GIF has ${web.frames.length} frames, the replay's ${desktop.frames.length}`);
  const delays = (g) => g.frames.map((f) => f.delay).join(' ');
  check(delays(web) === delays(desktop), `delays: page ${delays(web)}, replay ${delays(desktop)}`);
  check(new Set(desktop.frames.map((f) => f.delay)).size === 2, `the delays ${delays(desktop)} carry no rounding`);
  const report = [];
  desktop.frames.forEach((frame, i) => {
    const want = paletteShares(frame.rgb, 3);
    const got = paletteShares(web.frames[i].rgb, 3);
    report.push(`frame ${i + 1}: ` + Object.keys(Palette).map((c) =>
      `${c} ${(100 * got[c]).toFixed(2)}/${(100 * want[c]).toFixed(2)}`).join(' '));
    for (const colour of Object.keys(Palette)) {
      const allowed = Math.max(GifShareTolerance * want[colour], GifShareFloor);
      check(Math.abs(got[colour] - want[colour]) <= allowed,
        `GIF frame ${i + 1}: ${colour} on ${(100 * got[colour]).toFixed(2)}% of the page's against ` +
        `${(100 * want[colour]).toFixed(2)}% of the replay's`);
    }
  });
  await writeFile(path.join(run.work, 'gif.shares.txt'), report.join('\n') + '\n');

  // The page's default, every frame: the replay's frames and delays, none
  // below 2 hundredths (browsers show those as 10).
  const everyFrame = {...GifOptions, every: 1, field: '', scale: '0.25'};
  const pageEvery = await saveGif(run, page, devtools, 'gif-downloads-every', everyFrame);
  const replayEvery = await replayGif(run, 'gif-every', everyFrame);
  check(delays(pageEvery) === delays(replayEvery), `every frame: delays: page ${delays(pageEvery)}, replay ${delays(replayEvery)}`);
  check(replayEvery.frames.length < GifOptions.last - GifOptions.first + 1 &&
        replayEvery.frames.every((f) => f.delay >= 2), `every frame: the replay's delays ${delays(replayEvery)}`);

  // The page's writer given the replay's own pictures writes the replay's
  // GIF: the same images in the same places with the same palettes, indices
  // and delays, byte for byte; only the two encoders' compression differs.
  const rewritten = decodeGif(Buffer.from(await page.evaluate(async (pictures, width, height, every) => {
    const {makeWriter} = await import('./gif.js');
    const writer = makeWriter(window.Vantor.player.timeline.program, width, height, 1, every);
    for (const picture of pictures) {
      const rgb = Uint8Array.from(atob(picture), (c) => c.charCodeAt(0));
      const rgba = writer.pixels();
      for (let y = 0; y < height; y++)
        for (let x = 0; x < width; x++)
          rgba.set([...rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3), 255], ((height - 1 - y) * width + x) * 4);
      writer.add();
    }
    const bytes = writer.finish();
    let text = '';
    for (const byte of bytes)
      text += String.fromCharCode(byte);
    return btoa(text);
  }, desktop.frames.map((f) => f.rgb.toString('base64')), desktop.width, desktop.height, GifOptions.every), 'base64'));
  check(rewritten.frames.length === desktop.frames.length,
    `the page's writer made ${rewritten.frames.length} images of the replay's ${desktop.frames.length}`);
  desktop.frames.forEach((frame, i) => {
    const mine = rewritten.frames[i];
    const place = (f) => JSON.stringify([f.delay, f.left, f.top, f.width, f.height, f.own]);
    check(place(mine) === place(frame), `image ${i + 1}: the page's ${place(mine)}, the replay's ${place(frame)}`);
    check(mine.colours.equals(frame.colours), `image ${i + 1}: another palette`);
    check(mine.indices.equals(frame.indices), `image ${i + 1}: other indices`);
  });
  const moved = paletteShares(web.frames[0].rgb, 3).background - paletteShares(web.frames[web.frames.length - 1].rgb, 3).background;
  check(Math.abs(moved) > 0.001, 'the first and last frames of the GIF show the same picture');

  // Afterwards the page is where it was, with the same text and picture.
  await settle(page);
  const after = await pageData(page);
  check(after.frames === '40' && after.state !== 'live', `after the GIF the page is at ${after.frames} (${after.state})`);
  check(await consoleText(page) === before.text, 'after the GIF the console holds other text');
  check((await (await page.$('#canvas')).screenshot()).equals(before.picture), 'after the GIF another picture');

  // A long GIF, cancelled: no file, the page back where it was. The session
  // as a link at frame 3000, so that it needs no playing to get there.
  await page.close();
  const {page: long} = await openPage(run, 'vantor-manual.html', '?keys=m,13,72,2x,201&at=3000&end=3000');
  await waitForState(long, ['stopped']);
  const longFolder = await downloadsOf(run, long, 'gif-cancelled');
  // Empty fields: the moves just played, from the frame after the first move key (1:3) to the newest.
  await setGifFields(long, {'gif-first': '', 'gif-last': ''});
  await long.click('#gif-save');
  await long.waitForFunction(() => document.body.dataset.gif === 'writing' &&
    Number(document.getElementById('gif-progress').value) >= 2, {timeout: WaitMs, polling: 5});
  const frames = await long.$eval('#gif-progress', (p) => p.max);
  check(frames === 2999, `the default range has ${frames} frames, 2 to 3000 (2999) expected`);
  check(await long.$eval('#timeline-play', (b) => b.disabled), 'Play is not disabled while the GIF is written');
  await long.click('#gif-cancel');
  await long.waitForFunction(() => document.body.dataset.gif !== 'writing', {timeout: WaitMs});
  const cancelled = await pageData(long);
  check(cancelled.gif === 'cancelled', `Save GIF ended as ${cancelled.gif}: ${cancelled.message}`);
  check(cancelled.frames === '3000', `after Cancel the page is at ${cancelled.frames}`);
  await new Promise((done) => setTimeout(done, 500));
  check((await readdir(longFolder)).length === 0, `Cancel left ${await readdir(longFolder)}`);

  // Refused options: a message, no GIF.
  for (const [fields, message] of [
    [{'gif-first': '0', 'gif-last': ''}, 'the first frame is a whole number from 1 to 3000, the newest frame'],
    [{'gif-first': '9', 'gif-last': '8'}, 'the last frame is a whole number from 9 to 3000, the newest frame'],
    [{'gif-first': '', 'gif-every': '39322'}, 'every is a whole number from 1 to 39321'],
    [{'gif-every': '', 'gif-scale': '1.5'}, 'the scale is a decimal above 0 up to 1'],
  ]) {
    await setGifFields(long, {'gif-first': '', 'gif-last': '', 'gif-every': '', 'gif-scale': '', ...fields});
    await long.click('#gif-save');
    const wanted = `Save GIF: ${message}; no GIF.`;
    await long.waitForFunction((m) => document.getElementById('status').textContent === m,
      {timeout: WaitMs, polling: 20}, wanted).catch(() => null);
    const refused = await pageData(long);
    check(refused.message === wanted && refused.gif === 'refused' && refused.frames === '3000',
      `${JSON.stringify(fields)}: ${refused.message} (${refused.gif}, frame ${refused.frames})`);
  }
}

// ---- videos from the page ----

// The page's video formats as the browser's encoder offers them, each with
// what vantor-replay's video check calls its codec.
const VideoCodecs = {webm: 'vp9', mp4: 'h264'};

// A download into folder once complete: the browser writes it under another name until then.
async function completeDownload(folder, name) {
  const deadline = Date.now() + WaitMs;
  for (let last = -1; ; await new Promise((done) => setTimeout(done, 100))) {
    check(Date.now() < deadline, `no complete download ${name} in ${folder}: ${await readdir(folder)}`);
    const names = await readdir(folder);
    if (!names.includes(name) || names.some((n) => n.endsWith('.crdownload')))
      continue;
    const bytes = await readFile(path.join(folder, name));
    if (bytes.length > 0 && bytes.length === last)
      return path.join(folder, name);
    last = bytes.length;
  }
}

// The page's Save video in format with options, its file's path.
async function saveVideo(run, page, devtools, format, options) {
  const folder = await downloadsOf(run, page, `video-${format}-${options.first}-${options.every}-${options.scale}`);
  await setGifFields(page, {'gif-first': String(options.first), 'gif-last': String(options.last),
                            'gif-every': String(options.every), 'gif-scale': options.scale});
  await page.select('#video-format', format);
  await forgetOutcome(page, 'video');
  await page.click('#video-save');
  await page.waitForFunction(() => ['saved', 'failed', 'cancelled', 'refused'].includes(document.body.dataset.video),
    {timeout: WaitMs + FrameWaitMs * GifScript.frames, polling: 50});
  const data = await pageData(page);
  check(data.video === 'saved', `Save video (${format}): ${data.video}: ${data.message} ${JSON.stringify(devtools)}`);
  return completeDownload(folder, `vantor-manual-${options.first}-${options.last}.${format}`);
}

// vantor-replay's video check of file: codec, frame count, size, every
// frame's start and the whole duration; snapshots {index: png} near the
// decoded frames. Its report is kept in the work folder.
async function checkVideo(run, file, format, frames, size, every, snapshots = {}) {
  const args = [file, VideoCodecs[format], String(frames), size, String(every),
                ...Object.entries(snapshots).map(([index, png]) => `${index}=${png}`)];
  const result = await promisify(execFile)(run['video-check'], args, {timeout: WaitMs * 2}).catch((error) => error);
  await appendFile(`${file}.check.txt`, result.stdout || '');
  check(!result.code, `the page's ${format} video: ${result.stdout || result.message}`);
}

async function video(run) {
  check(run['video-check'], 'usage: the video scenarios need --video-check PATH');
  const fetched = [];
  const {page, devtools} = await openPage(run, 'vantor-manual.html', scriptQuery(GifScript));
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname.slice(1)));
  await waitForState(page, ['stopped'], GifScript.frames);
  await waitForVideoOffer(page);
  const formats = (await pageData(page)).videoFormats.split(' ').filter(Boolean);
  if (formats.length === 0) {
    check(await page.$('#video-save') === null, 'no encoder is offered, yet the page shows Save video');
    console.log('video: this browser offers no video encoder: the control is absent (video-absent tests the rest)');
    return;
  }
  check(JSON.stringify(formats) === JSON.stringify(['webm', 'mp4']), `the page offers ${formats}`);
  for (const [name, file] of [['webm-muxer', 'webm-muxer.mjs'], ['mp4-muxer', 'mp4-muxer.mjs']]) {
    const pinned = path.join(process.env.VANTOR_NPM_FOLDER || '.', `node_modules/${name}/build/${file}`);
    check((await readFile(path.join(run.site, file))).equals(await readFile(pinned)), `the site's ${file} is not ${pinned}`);
  }
  // The GIF's range, every fourth frame, at the window's size: frames of it
  // against the page's own pictures of them, and the replay's snapshots.
  const shots = {0: 5, 6: 29, 13: 57};
  const pagePngs = {};
  const replayPngs = {};
  for (const [index, frame] of Object.entries(shots)) {
    await slideTo(page, frame);
    pagePngs[index] = path.join(run.work, `frame${frame}.page.png`);
    replayPngs[index] = path.join(run.work, `frame${frame}.replay.png`);
    await (await page.$('#canvas')).screenshot({path: pagePngs[index]});
  }
  await replayText(run, {...GifScript, snapshots: Object.keys(shots).map((i) => [shots[i], replayPngs[i]])});
  await slideTo(page, 40);
  const before = {text: await consoleText(page), picture: await (await page.$('#canvas')).screenshot()};
  check(!fetched.some((f) => /^video\.js$|muxer/.test(f)), `before the first save the page fetched ${fetched}`);
  for (const format of formats) {
    const file = await saveVideo(run, page, devtools, format, {...GifOptions, scale: '1'});
    check(fetched.includes(`${format}-muxer.mjs`), `the ${format} muxer was not fetched at its save`);
    await checkVideo(run, file, format, 14, '800x600', 4, pagePngs);
    await checkVideo(run, file, format, 14, '800x600', 4, replayPngs);
    const message = (await pageData(page)).message;
    check(/ video of frames 5 to 57, every 4: 14 frames of 800 x 600, [0-9]+ bytes\.$/.test(message),
      `after the ${format} video the page says ${JSON.stringify(message)}`);
  }
  // Scaled as a GIF is, every frame: a quarter of the window; VP9 takes an odd size.
  await checkVideo(run, await saveVideo(run, page, devtools, 'webm', {first: 1, last: 70, every: 1, scale: '0.25'}),
    'webm', 70, '200x150', 1);
  await checkVideo(run, await saveVideo(run, page, devtools, 'mp4', {first: 2, last: 61, every: 3, scale: '0.5'}),
    'mp4', 20, '400x300', 3);
  await checkVideo(run, await saveVideo(run, page, devtools, 'webm', {first: 10, last: 12, every: 1, scale: '0.011'}),
    'webm', 3, '9x7', 1);

  // Afterwards the page is where it was, with the same text and picture.
  await settle(page);
  const after = await pageData(page);
  check(after.frames === '40' && after.state !== 'live', `after the videos the page is at ${after.frames} (${after.state})`);
  check(await consoleText(page) === before.text, 'after the videos the console holds other text');
  check((await (await page.$('#canvas')).screenshot()).equals(before.picture), 'after the videos another picture');

  // H.264 takes no odd size: refused before any frame, as the replay refuses it.
  await setGifFields(page, {'gif-first': '10', 'gif-last': '12', 'gif-every': '', 'gif-scale': '0.011'});
  await page.select('#video-format', 'mp4');
  await page.click('#video-save');
  await page.waitForFunction(() => document.body.dataset.video === 'refused', {timeout: WaitMs, polling: 20});
  const odd = await pageData(page);
  check(odd.message === "Save video: the browser's encoder takes no MP4 (H.264) video of 9 x 7; no video.",
    `an odd H.264 size: ${odd.message}`);
  await setGifFields(page, {'gif-first': '0', 'gif-scale': ''});
  await page.click('#video-save');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('first frame'),
    {timeout: WaitMs, polling: 20});
  check((await pageData(page)).message === 'Save video: the first frame is a whole number from 1 to 70, the newest frame; no video.',
    `frame 0: ${(await pageData(page)).message}`);

  // A long video, cancelled: no file, the page back where it was, the controls waiting meanwhile.
  await page.close();
  const {page: long} = await openPage(run, 'vantor-manual.html', '?keys=m,13,72,2x,201&at=3000&end=3000');
  await waitForState(long, ['stopped']);
  await waitForVideoOffer(long);
  const longFolder = await downloadsOf(run, long, 'video-cancelled');
  await setGifFields(long, {'gif-first': '', 'gif-last': ''});
  await long.click('#video-save');
  await long.waitForFunction(() => document.body.dataset.video === 'writing' &&
    Number(document.getElementById('video-progress').value) >= 2, {timeout: WaitMs, polling: 5});
  check(await long.$eval('#video-progress', (p) => p.max) === 2999, 'the default range is not frames 2 to 3000');
  for (const id of ['timeline-play', 'gif-save', 'video-save'])
    check(await long.$eval(`#${id}`, (b) => b.disabled), `${id} is not disabled while the video is written`);
  await long.click('#video-cancel');
  await long.waitForFunction(() => document.body.dataset.video !== 'writing', {timeout: WaitMs});
  const cancelled = await pageData(long);
  check(cancelled.video === 'cancelled' && cancelled.message === 'Save video: cancelled; no video.',
    `Save video ended as ${cancelled.video}: ${cancelled.message}`);
  check(cancelled.frames === '3000', `after Cancel the page is at ${cancelled.frames}`);
  check(!(await long.$eval('#video-save', (b) => b.disabled)), 'Save video stays disabled after Cancel');
  await new Promise((done) => setTimeout(done, 500));
  check((await readdir(longFolder)).length === 0, `Cancel left ${await readdir(longFolder)}`);
}

// Where the browser encodes no video the control is absent; where it encodes
// one format only that one is offered; a GIF is saved as ever. The page asks
// a worker of its own (video_probe.js), and its main thread where a worker
// has no WebCodecs: each case hides the encoders from the page, the worker
// or both.
async function videoAbsent(run) {
  const probe = await readFile(path.join(run.site, 'video_probe.js'), 'utf8');
  const noWebCodecs = () => { delete self.VideoEncoder; };
  const noH264 = () => {
    const asked = VideoEncoder.isConfigSupported.bind(VideoEncoder);
    VideoEncoder.isConfigSupported = (config) =>
      (config.codec.startsWith('avc1') ? Promise.resolve({supported: false, config}) : asked(config));
  };
  const none = () => {};
  // The page's own questions to its encoders, counted.
  const countAsked = () => {
    self.encodersAsked = 0;
    if (typeof VideoEncoder === 'undefined')
      return;
    const ask = VideoEncoder.isConfigSupported.bind(VideoEncoder);
    VideoEncoder.isConfigSupported = (config) => {
      self.encodersAsked++;
      return ask(config);
    };
  };
  // [case, hidden in the page, hidden in the worker, formats offered, questions on the page's main thread]
  for (const [name, inPage, inWorker, offered, askedInPage] of [
    ['no WebCodecs', noWebCodecs, noWebCodecs, '', 0],
    ['no H.264', noH264, noH264, 'webm', 0],
    ['no WebCodecs in a worker', none, noWebCodecs, 'webm mp4', 2],
  ]) {
    let probes = null;
    const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(GifScript), async (opening) => {
      await opening.evaluateOnNewDocument(inPage);
      await opening.evaluateOnNewDocument(countAsked);
      probes = await answerFile(opening, 'video_probe.js',
        {status: 200, contentType: 'text/javascript', body: `(${inWorker})();\n${probe}`});
    });
    await waitForState(page, ['stopped'], GifScript.frames);
    await waitForVideoOffer(page);
    const shown = await page.evaluate(() => ({formats: document.body.dataset.videoFormats,
      controls: document.querySelectorAll('#video-save, #video-format, #video-progress, #video-cancel').length,
      options: Array.from(document.querySelectorAll('#video-format option'), (o) => o.value).join(' ')}));
    check(shown.formats === offered && shown.options === offered && shown.controls === (offered ? 4 : 0),
      `${name}: ${JSON.stringify(shown)}`);
    check(probes.count === 1, `${name}: the page asked for video_probe.js ${probes.count} times, not once`);
    const asked = await page.evaluate(() => self.encodersAsked);
    check(asked === askedInPage, `${name}: the page's main thread asked its encoders ${asked} times, not ${askedInPage}`);
    await saveGif(run, page, [], `gif-${offered.replace(' ', '-') || 'none'}`, {...GifOptions, every: 4});
    await page.close();
  }
  await videoEncoderFails(run);
}

// An encoder that fails while the page waits for room in its queue: the
// video ends as failed with the encoder's reason, and does not stay
// "writing" for ever. Its error comes once the frames already given to it
// have left its queue, so that no other event ends the wait.
async function videoEncoderFails(run) {
  const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(GifScript), (opening) => opening.evaluateOnNewDocument(() => {
    const Encoder = VideoEncoder;
    self.VideoEncoder = class extends Encoder {
      constructor(init) {
        super(init);
        this.fail = init.error;
        this.given = 0;
      }
      get encodeQueueSize() {
        return this.given >= 3 ? 100 : super.encodeQueueSize;
      }
      encode(frame, options) {
        super.encode(frame, options);
        if (++this.given === 3)
          setTimeout(() => this.fail(new DOMException('a failure for the test', 'EncodingError')), 500);
      }
    };
  }));
  await waitForState(page, ['stopped'], GifScript.frames);
  await waitForVideoOffer(page);
  await setGifFields(page, {'gif-first': '1', 'gif-last': '60', 'gif-every': '1', 'gif-scale': '0.25'});
  await page.select('#video-format', 'webm');
  await page.click('#video-save');
  await page.waitForFunction(() => ['saved', 'failed', 'cancelled', 'refused'].includes(document.body.dataset.video),
    {timeout: WaitMs, polling: 20}).catch(() => {});
  const data = await pageData(page);
  check(data.video === 'failed' && data.message === 'Save video: the encoder failed: a failure for the test; no video.',
    `a failing encoder: Save video ended as ${data.video}: ${data.message}`);
  await page.close();
}

const Scenarios = {
  banner, traces, demo, keys, esc, 'bad-url': badUrl, refusals, 'console-bound': consoleBound, picture, view,
  'wasm-served': wasmServed, timeline, 'undo-redo': undoRedo, 'undo-many': undoMany, 'far-jump': farJump, links, notation, status,
  follow, widths, 'console-flood': consoleFlood, offline, 'new-build': newBuild, accessible, solve, 'solve-shortest': solveShortest,
  drag, gif, 'gif-drag': gifDrag,
  sequences, 'moves-list': movesList,
  video, 'video-absent': videoAbsent,
};

runScenario('browser_test.mjs', Scenarios);
