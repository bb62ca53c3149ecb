// browser_test.mjs -- the two pages in Debian's headless chromium, with the
// desktop's vantor-replay as the reference
//
//   node browser_test.mjs SCENARIO --site DIR --replay PATH --work DIR
//
// Serves DIR on 127.0.0.1 (a free port) for the run and stops it again, opens
// the pages in a fresh headless chromium and checks one scenario. WORK keeps
// what the page and the replay printed, and the pictures, for a look at a
// failure. Every wait has a time-out. Exit status 0 when the scenario passes.
import {execFile} from 'node:child_process';
import {mkdir, readFile, readdir, rm, writeFile} from 'node:fs/promises';
import path from 'node:path';
import {promisify} from 'node:util';
import {launchChromium} from './browser.mjs';
import {startServer} from '../../tools/static-server.mjs';

const WaitMs = 30000;               // the longest wait for anything but frames
const FrameWaitMs = 250;            // and this more for each frame waited for
const Banner = {keys: [], frames: 0};

class Failure extends Error {}

function check(condition, message) {
  if (!condition)
    throw new Failure(message);
}

function options(args) {
  const [scenario, ...rest] = args;
  const named = {};
  for (let i = 0; i + 1 < rest.length; i += 2)
    named[rest[i].replace(/^--/, '')] = rest[i + 1];
  for (const name of ['site', 'replay', 'work'])
    check(named[name], `usage: browser_test.mjs SCENARIO --site DIR --replay PATH --work DIR (no --${name})`);
  return {scenario, ...named};
}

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
  const env = {...process.env};
  delete env.DISPLAY;                   // the replay's private virtual display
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

async function openPage(run, file, query = '') {
  const page = await run.browser.newPage();
  const devtools = [];
  page.on('console', (message) => devtools.push({type: message.type(), text: message.text()}));
  page.on('pageerror', (error) => devtools.push({type: 'pageerror', text: error.message}));
  await page.goto(run.server.url + file + query, {waitUntil: 'load', timeout: WaitMs});
  return {page, devtools};
}

// A state that comes after frames frames.
function waitForState(page, states, frames = 0) {
  return page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state),
    {timeout: WaitMs + FrameWaitMs * frames, polling: 20}, states);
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
// in the panel and line by line in the developer console.
async function banner(run) {
  const expected = await replayText(run, Banner);
  const {page, devtools} = await openPage(run, 'vantor-manual.html');
  await waitForState(page, ['live']);
  await page.waitForFunction(() => Number(document.body.dataset.frames) >= 30,
    {timeout: WaitMs + FrameWaitMs * 30});
  await settle(page);
  await expectSameText(run, 'banner', await consoleText(page), expected);
  const logged = devtools.filter((m) => m.type === 'log').map((m) => m.text);
  const lines = expected.split('\n').slice(0, -1);
  check(JSON.stringify(logged) === JSON.stringify(lines),
    `the developer console got ${logged.length} lines, not the banner's ${lines.length}`);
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
  const labels = await page.$$eval('#buttons button', (all) => all.map((b) => b.textContent));
  check(labels.length === 23, `${labels.length} buttons, not 23`);
  // 'r' and 'i' put the puzzle back as it was at start; nothing solves it.
  for (const key of ['r', 'i'])
    check(labels.includes(`${key} back to the solved puzzle`), `no button '${key} back to the solved puzzle'`);
  check(!labels.some((label) => /\bsolve\b/.test(label)), 'a button says it solves the puzzle');
}

// Esc from the keyboard, from a button and from the URL script: the cycle stops
// for good, the overlay says so, and no key reaches the program any more.
async function esc(run) {
  const ways = [
    ['key', '', (page) => page.keyboard.press('Escape')],
    ['button', '', (page) => page.click('button[data-key="Esc"]')],
    ['script', '?key=0:p&key=0:1&key=5:esc', null],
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
    check(await page.$$eval('#buttons button', (all) => all.every((b) => b.disabled)),
      `${way}: buttons still enabled after Esc`);
    if (way === 'script') {
      check(frames === 5, `script: ${frames} frames ran before Esc, 5 expected`);
      const expected = await replayText(run, {keys: ['0:p', '0:1'], frames: 5});
      await expectSameText(run, 'esc-script', text, expected);
    }
    await page.close();
  }
}

// Bad URL values: one clear line in the page and in the developer console,
// and the program does not start.
const BadQueries = [
  ['frames=abc', "frames=abc: not a whole number from 0 to 10000000"],
  ['frames=-1', "frames=-1: not a whole number from 0 to 10000000"],
  ['frames=10000001', "frames=10000001: not a whole number from 0 to 10000000"],
  ['frames=5&frames=6', 'frames=6: frames given more than once'],
  ['key=5a', 'key=5a: expected N:C'],
  ['key=x:a', "key=x:a: frame 'x' is not a whole number from 0 to 10000000"],
  ['key=0:ab', "key=0:ab: unknown key 'ab' (one character or esc)"],
  ['key=0:', "key=0:: unknown key '' (one character or esc)"],
  ['key=6:a&frames=5', 'key=6:a: frame 6 is beyond frames=5'],
  ['speed=3', "unknown parameter 'speed' (only key=N:C and frames=N)"],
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

// Pixel counts per palette colour of a PNG, decoded by the browser; pixels
// farther than 12 from every palette colour count as "other".
function colourShares(page, png) {
  return page.evaluate(async (base64, palette) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const counts = {other: 0};
    for (const name of Object.keys(palette))
      counts[name] = 0;
    for (let i = 0; i < data.length; i += 4) {
      let found = 'other';
      for (const [name, [r, g, b]] of Object.entries(palette)) {
        if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) <= 12) {
          found = name;
          break;
        }
      }
      counts[found]++;
    }
    const shares = {};
    for (const [name, count] of Object.entries(counts))
      shares[name] = count / (data.length / 4);
    return {width: bitmap.width, height: bitmap.height, shares};
  }, png.toString('base64'), Palette);
}

async function picture(run) {
  const desktopPng = path.join(run.work, 'picture.replay.png');
  await replayText(run, {...PictureScript, snapshots: [[PictureScript.frames, desktopPng]]});
  const {page} = await openPage(run, 'vantor-manual.html', scriptQuery(PictureScript));
  await waitForState(page, ['stopped'], PictureScript.frames);
  const canvas = await page.$('#canvas');
  const pagePng = await canvas.screenshot({path: path.join(run.work, 'picture.page.png')});
  const desktop = await colourShares(page, await readFile(desktopPng));
  const web = await colourShares(page, pagePng);
  const report = Object.keys(desktop.shares).map((name) =>
    `${name} ${(100 * web.shares[name]).toFixed(2)}% / ${(100 * desktop.shares[name]).toFixed(2)}%`).join(', ');
  await writeFile(path.join(run.work, 'picture.shares.txt'), `page / desktop: ${report}\n`);
  check(web.width === 800 && web.height === 600, `the canvas shows ${web.width} x ${web.height} pixels`);
  for (const name of Object.keys(Palette)) {
    check(desktop.shares[name] >= LeastShare, `the desktop picture shows little ${name}: pick another frame (${report})`);
    const allowed = Math.max(ShareTolerance * desktop.shares[name], ShareFloor);
    check(Math.abs(web.shares[name] - desktop.shares[name]) <= allowed,
      `${name}: ${(100 * web.shares[name]).toFixed(2)}% of the page's picture against ` +
      `${(100 * desktop.shares[name]).toFixed(2)}% of the desktop's (${report})`);
  }
  check(web.shares.other <= 0.01, `${(100 * web.shares.other).toFixed(2)}% of the page's pixels are in no face colour`);
}

const Scenarios = {banner, traces, demo, keys, esc, 'bad-url': badUrl, 'console-bound': consoleBound, picture};

async function main() {
  const run = options(process.argv.slice(2));
  const scenario = Scenarios[run.scenario];
  check(scenario, `unknown scenario ${run.scenario}; one of ${Object.keys(Scenarios).join(', ')}`);
  run.work = path.resolve(run.work);
  await rm(run.work, {recursive: true, force: true});
  await mkdir(run.work, {recursive: true});
  run.server = await startServer(run.site);
  try {
    const chromium = await launchChromium();
    run.browser = chromium.browser;
    try {
      await scenario(run);
    } finally {
      await chromium.close();
    }
  } finally {
    await run.server.close();
  }
  console.log(`${run.scenario}: passed`);
}

main().catch((error) => {
  console.error(error instanceof Failure ? `FAIL: ${error.message}` : error);
  process.exit(1);
});
