// pad_test.mjs -- the page's words, its move pad on a phone, the solver's
// worker and the Esc button, in Debian's headless chromium
//
//   node pad_test.mjs SCENARIO --site DIR
//
// Serves DIR on 127.0.0.1 (a free port) for the run, opens vantor-manual.html
// in a fresh headless chromium and checks one scenario. Every wait has a
// time-out. Exit status 0 when the scenario passes.
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {withServedChromium} from '../../tools/served-chromium.mjs';

const WaitMs = 60000;               // the longest wait for anything

class Failure extends Error {}

function check(condition, message) {
  if (!condition)
    throw new Failure(message);
}

async function openPage(run, query = '', screen = null) {
  const page = await run.browser.newPage();
  if (screen)
    await page.setViewport({width: screen.width, height: screen.height, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
  await page.goto(`${run.server.url}vantor-manual.html${query}`, {waitUntil: 'load', timeout: WaitMs});
  await page.waitForFunction(() => document.body.dataset.state === 'live', {timeout: WaitMs, polling: 20});
  return page;
}

function statusLine(page) {
  return page.$eval('#puzzle-status', (s) => s.textContent);
}

function waitForSolver(page) {
  return page.waitForFunction(() => document.body.dataset.solver === 'ready', {timeout: WaitMs, polling: 50});
}

// A Solve or Scramble played to its end: no move waiting, no piece moving.
async function played(page, button) {
  await page.click(button);
  await page.waitForFunction(() => document.body.dataset.movesPending !== '0', {timeout: WaitMs, polling: 10});
  await page.waitForFunction(() => document.body.dataset.solverAsked === undefined && document.body.dataset.movesPending === '0' &&
    !/moving/.test(document.getElementById('puzzle-status').textContent), {timeout: WaitMs * 3, polling: 20});
  return page.evaluate(() => ({message: document.getElementById('status').textContent,
                               status: document.getElementById('puzzle-status').textContent}));
}

// ---- scenarios ----

// Each move key's button shows its key, the notation it plays (as the status
// line writes the move) and its direction in words, and its name holds them all.
const MoveWords = [
  ['1', '(-1,0)', 'upper layer 30° counter-clockwise seen from above'],
  ['2', '(1,0)', 'upper layer 30° clockwise seen from above'],
  ['3', '/', 'revolve: a half turn of the right half'],
  ['4', '(0,1)', 'bottom layer 30° clockwise seen from below'],
  ['5', '(0,-1)', 'bottom layer 30° counter-clockwise seen from below'],
];

async function words(run) {
  const page = await openPage(run);
  const pad = await page.$$eval('#move-pad button', (all) => all.map((b) => ({
    key: b.dataset.key, notation: b.querySelector('.notation').textContent, words: b.querySelector('span').textContent})));
  check(JSON.stringify(pad.map((b) => [b.key, b.notation, b.words])) === JSON.stringify(MoveWords),
    `the move pad shows ${JSON.stringify(pad)}`);
  const names = [];
  const walk = (node) => {
    if (node.role === 'button')
      names.push(node.name);
    for (const child of node.children || [])
      walk(child);
  };
  walk(await page.accessibility.snapshot({interestingOnly: true}));
  for (const [key, notation, text] of MoveWords) {
    check(names.includes(`${key} ${notation} ${text}`), `no button named "${key} ${notation} ${text}"`);
    if (key === '3')
      continue;
    await page.keyboard.press('r');
    await page.click(`button[data-key="${key}"]`);
    await page.waitForFunction((n) => document.getElementById('puzzle-status').textContent.includes(`moves ${n} ·`) &&
      !/moving/.test(document.getElementById('puzzle-status').textContent), {timeout: WaitMs, polling: 20}, notation);
  }
  check(await page.$$eval('#buttons button', (all) => all.length) === 18, 'the other keys are not 18 buttons below');
}

// The revolve key while the cut is blocked: the status line's live region
// says so at once, and again at the next press.
async function refusedRevolve(run) {
  const page = await openPage(run);
  await page.keyboard.press('1');
  await page.waitForFunction(() => /revolve blocked by corner 0 and corner 3/.test(
    document.getElementById('puzzle-status').textContent), {timeout: WaitMs, polling: 20});
  const before = await statusLine(page);
  check(!before.includes('refused'), `refused before the revolve key: ${before}`);
  for (let press = 1; press <= 2; press++) {
    await page.evaluate(() => {
      window.said = [];
      new MutationObserver(() => window.said.push(document.getElementById('status-puzzle').textContent))
        .observe(document.getElementById('status-puzzle'), {childList: true, characterData: true, subtree: true});
    });
    await page.keyboard.press('3');
    await page.waitForFunction(() => window.said.some((t) => t.includes('refused: revolve blocked by corner 0 and corner 3')),
      {timeout: WaitMs, polling: 20});
    const live = await page.$eval('#status-puzzle', (s) => ({role: s.getAttribute('role'), text: s.textContent}));
    check(live.role === 'status' && live.text === 'moves (-1,0) · refused: revolve blocked by corner 0 and corner 3 · not solved',
      `press ${press}: the live region says ${JSON.stringify(live)}`);
  }
  await page.keyboard.press('2');
  await page.waitForFunction(() => /moves none · revolve possible · solved$/.test(
    document.getElementById('puzzle-status').textContent), {timeout: WaitMs, polling: 20});
}

// Moves count from the last solved or reset position: after Scramble from
// solved the status line holds the scramble's moves alone, after Solve none.
async function moveCount(run) {
  const page = await openPage(run);
  await page.keyboard.press('m');
  await page.keyboard.press('2');
  await page.waitForFunction(() => /moves \(1,0\) · revolve possible · not solved$/.test(
    document.getElementById('puzzle-status').textContent), {timeout: WaitMs, polling: 20});
  await page.$eval('#moves-input', (input) => { input.value = '(-1,0)'; });
  await page.click('#moves-form button');
  await page.waitForFunction(() => /moves none · revolve possible · solved$/.test(
    document.getElementById('puzzle-status').textContent), {timeout: WaitMs, polling: 20});
  const scrambled = await played(page, '#scramble');
  const moves = /^scramble \d+: (\S+) \(\d+ moves\)$/.exec(scrambled.message);
  check(moves, `the scramble's message: ${scrambled.message}`);
  // All its moves, also where it passed through a turned solved puzzle.
  const counted = / · moves (\S+) · /.exec(scrambled.status);
  check(counted && counted[1] === moves[1],
    `after Scramble from solved: ${scrambled.status}; the scramble ${moves[1]}`);
  const solved = await played(page, '#solve');
  check(/ · moves none · .* · solved$/.test(solved.status), `after Solve: ${solved.status}`);
}

// What the page's own program answers, in the notation: the move keys that
// its function `name` returns as a C string.
function ownAnswer(page, name, ...args) {
  return page.evaluate((name, args) => {
    const keys = window.Module[name](...args);
    let end = keys;
    while (window.Module.HEAPU8[end] !== 0)
      end++;
    return window.Vantor.player.timeline.program.notation(Array.from(window.Module.HEAPU8.subarray(keys, end)));
  }, name, args);
}

// The solver's worker builds its tables after the first frame while the page
// runs on: frames keep coming and animation frames keep firing until it is
// ready; Solve and Scramble then answer without holding up the page.
async function worker(run) {
  const page = await run.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.animationFrames = [];
    const tick = (time) => {
      window.animationFrames.push({time, solver: document.body && document.body.dataset.solver});
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.goto(`${run.server.url}vantor-manual.html`, {waitUntil: 'load', timeout: WaitMs});
  await page.waitForFunction(() => document.body.dataset.solver === 'preparing', {timeout: WaitMs, polling: 5});
  const note = await page.$eval('#solver-note', (n) => n.textContent);
  check(note === 'preparing the solver', `while the tables build the note says ${JSON.stringify(note)}`);
  const framesBefore = await page.evaluate(() => Number(document.body.dataset.frames));
  await waitForSolver(page);
  const seen = await page.evaluate(() => {
    const preparing = window.animationFrames.filter((f) => f.solver === 'preparing');
    let gap = 0;
    for (let i = 1; i < preparing.length; i++)
      gap = Math.max(gap, preparing[i].time - preparing[i - 1].time);
    return {count: preparing.length, gap, frames: Number(document.body.dataset.frames),
            prepareMs: Number(document.body.dataset.solverPrepareMs)};
  });
  // The page's frames go on while the worker works: as many animation frames
  // as its time allows, at least one for each tenth of it.
  check(seen.count >= Math.max(3, seen.prepareMs / 100), `${seen.count} animation frames while the tables took ${seen.prepareMs} ms`);
  check(seen.frames > framesBefore, `no frame ran while the tables were built (${framesBefore} -> ${seen.frames})`);
  check(seen.gap < Math.max(1000, seen.prepareMs / 2), `the page stood ${seen.gap} ms between two animation frames`);
  await page.keyboard.press('m');
  const scrambled = await played(page, '#scramble');
  check(scrambled.status.endsWith(' · not solved'), `after Scramble: ${scrambled.status}`);
  // The worker's scramble is the one the page's own program gives for the seed.
  const [, seed, moves] = /^scramble (\d+): (\S+) /.exec(scrambled.message);
  const number = BigInt(seed);
  const own = await ownAnswer(page, '_WebScramble', Number(number >> 32n), Number(number & 0xffffffffn));
  check(own === moves, `scramble ${seed}: the worker played ${moves}, the page's program gives ${own}`);
  const ownSolution = await ownAnswer(page, '_WebSolve', 0, 60);
  const solved = await played(page, '#solve');
  check(solved.message.startsWith(`solution: ${ownSolution} (`) && solved.status.endsWith(' · solved'),
    `after Solve: ${solved.message} / ${solved.status}; the page's program gives ${ownSolution}`);
}

// A phone in one hand, 390 x 844: the picture, the status line, the move pad
// and the transport controls on the first screen, the other keys below;
// nothing wider than the screen and no control moved at any frame of a Scramble.
const Phone = {width: 390, height: 844};
const FirstScreen = ['#canvas', '#puzzle-status', '#move-pad', '#timeline-transport'];
const Controls = '#move-pad button, #timeline button, #timeline input, #buttons button, #gif-form button, #gif-form input';

async function phone(run) {
  const page = await openPage(run, '', Phone);
  await waitForSolver(page);
  const places = await page.evaluate((first, controls) => ({
    first: first.map((s) => ({s, bottom: document.querySelector(s).getBoundingClientRect().bottom})),
    pad: document.querySelectorAll('#move-pad button').length,
    keysTop: document.getElementById('commands').getBoundingClientRect().top,
    controls: [...document.querySelectorAll(controls)].map((c) => c.getBoundingClientRect().toJSON()),
  }), FirstScreen, Controls);
  for (const {s, bottom} of places.first)
    check(bottom <= Phone.height, `${s} ends ${bottom} pixels down, below the first screen`);
  check(places.pad === 5, `${places.pad} move keys in the pad`);
  check(places.keysTop >= places.first[places.first.length - 1].bottom, 'the other keys are not below the transport controls');
  await page.keyboard.press('m');
  await page.evaluate((controls) => {
    window.frameLayouts = [];
    const look = () => {
      window.frameLayouts.push({
        wide: document.documentElement.scrollWidth,
        moving: /moving/.test(document.getElementById('puzzle-status').textContent),
        pending: document.body.dataset.movesPending,
        controls: [...document.querySelectorAll(controls)].map((c) => c.getBoundingClientRect().toJSON()),
      });
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, Controls);
  await played(page, '#scramble');
  const frames = await page.evaluate(() => window.frameLayouts);
  const during = frames.filter((f) => f.moving || f.pending !== '0');
  check(during.length > 10, `only ${during.length} frames of the Scramble seen`);
  for (const [i, f] of frames.entries())
    check(f.wide <= Phone.width, `frame ${i} of the Scramble: the page is ${f.wide} pixels wide`);
  const same = (a, b) => a.length === b.length && a.every((r, i) => Math.abs(r.x - b[i].x) < 0.5 && Math.abs(r.y - b[i].y) < 0.5 &&
    Math.abs(r.width - b[i].width) < 0.5 && Math.abs(r.height - b[i].height) < 0.5);
  for (const [i, f] of during.entries())
    check(same(f.controls, during[0].controls), `a control moved at frame ${i} of the Scramble`);
}

// The Esc button asks first; "Keep it running" keeps it, "End the program"
// ends it; the Esc key ends it at once, and Undo takes the ending back.
async function escButton(run) {
  const page = await openPage(run);
  await page.click('button[data-key="Esc"]');
  const asked = await page.evaluate(() => ({shown: !document.getElementById('esc-confirm').hidden,
                                            focus: document.activeElement.id, state: document.body.dataset.state}));
  check(asked.shown && asked.focus === 'esc-no' && asked.state === 'live', `after the Esc button: ${JSON.stringify(asked)}`);
  await page.click('#esc-no');
  check(await page.evaluate(() => document.getElementById('esc-confirm').hidden && document.body.dataset.state === 'live'),
    'Keep it running did not keep it');
  await page.click('button[data-key="Esc"]');
  await page.click('#esc-yes');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: WaitMs, polling: 20});
  const key = await openPage(run);
  await key.focus('#canvas');
  await key.keyboard.press('Escape');
  await key.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: WaitMs, polling: 20});
  const ended = await key.evaluate(() => ({frames: document.body.dataset.frames, keys: document.body.dataset.keys,
                                           text: document.getElementById('console').textContent}));
  // Undo takes the ending back: paused at the frame of the Esc, without it;
  // then the program runs and takes keys again.
  await key.keyboard.down('Control');
  await key.keyboard.press('z');
  await key.keyboard.up('Control');
  await key.waitForFunction(() => document.body.dataset.state === 'paused', {timeout: WaitMs, polling: 20});
  const back = await key.evaluate(() => ({frames: document.body.dataset.frames, keys: document.body.dataset.keys,
                                          overlay: document.getElementById('overlay').hidden,
                                          text: document.getElementById('console').textContent}));
  check(back.frames === ended.frames && Number(back.keys) === Number(ended.keys) - 1 && back.overlay && back.text === ended.text,
    `after Undo of the ending: ${JSON.stringify({...back, text: back.text.length})}, ended ${JSON.stringify({...ended, text: ended.text.length})}`);
  await key.keyboard.press('o');
  await key.waitForFunction((length) => document.body.dataset.state === 'live' &&
    document.getElementById('console').textContent.length > length, {timeout: WaitMs, polling: 20}, back.text.length);
}

// axe-core of the lockfile (4.14) with its default rules, label in name among
// them: nothing live, paused, asking about Esc, ended.
const AxeScript = createRequire(path.resolve(process.env.VANTOR_NPM_FOLDER ||
  path.dirname(fileURLToPath(import.meta.url)), 'package.json')).resolve('axe-core/axe.min.js');

async function axeViolations(page) {
  await page.addScriptTag({path: AxeScript});
  return page.evaluate(async () => {
    if (!window.axe.version.startsWith('4.14.'))
      return [`axe-core ${window.axe.version}, not 4.14`];
    return (await window.axe.run(document, {resultTypes: ['violations']})).violations
      .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}

async function axe(run) {
  const page = await openPage(run);
  const steps = [
    ['live', async () => {}],
    ['paused', async () => {
      await page.click('#timeline-play');
      await page.waitForFunction(() => document.body.dataset.state === 'paused', {timeout: WaitMs});
    }],
    ['asking about Esc', () => page.click('button[data-key="Esc"]')],
    ['ended', async () => {
      await page.click('#esc-yes');
      await page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: WaitMs});
    }],
  ];
  for (const [name, step] of steps) {
    await step();
    const violations = await axeViolations(page);
    check(violations.length === 0, `${name}: ${violations.join('; ')}`);
  }
}

// The picture first: at frame 1 the page shows the picture alone, its state
// still loading; the rest comes after, with the picture where it was, and
// whatever way the start ends (live, refused, stopped at frame 0) the page
// is shown with its state.
const Shown = ['header h1', 'header nav', '#puzzle-status', '#move-pad', '#timeline', '#gif-form', '#commands', '#console-section'];

async function watchFirstFrame(page) {
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('DOMContentLoaded', () => {
      const body = document.body;
      new MutationObserver((changes, observer) => {
        if (body.dataset.frames === '0')
          return;
        observer.disconnect();
        window.atFirstFrame = {pictureFirst: body.classList.contains('picture-first'), state: body.dataset.state,
                               canvasTop: document.getElementById('canvas').getBoundingClientRect().top,
                               timelineShown: document.getElementById('timeline').getClientRects().length > 0};
      }).observe(body, {attributes: true, attributeFilter: ['data-frames']});
    });
  });
}

async function hiddenParts(page) {
  return page.evaluate((selectors) => selectors.filter((selector) => {
    const element = document.querySelector(selector);
    return !element || element.getClientRects().length === 0;
  }), Shown);
}

async function pictureFirst(run) {
  const page = await run.browser.newPage();
  await watchFirstFrame(page);
  await page.goto(`${run.server.url}vantor-manual.html`, {waitUntil: 'load', timeout: WaitMs});
  await page.waitForFunction(() => document.body.dataset.state === 'live', {timeout: WaitMs, polling: 20});
  const first = await page.evaluate(() => window.atFirstFrame);
  check(first && first.pictureFirst && first.state === 'loading' && !first.timelineShown,
        `at frame 1 the page was ${JSON.stringify(first)}, not the picture alone and loading`);
  check(await page.evaluate(() => !document.body.classList.contains('picture-first')), 'live, and the page is not shown');
  const hidden = await hiddenParts(page);
  check(hidden.length === 0, `live, and not shown: ${hidden.join(', ')}`);
  const top = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().top);
  check(Math.abs(top - first.canvasTop) < 0.5, `the picture moved from ${first.canvasTop} to ${top} once the page showed`);
  check(await page.$$eval('#move-pad button', (buttons) => buttons.length === 5 && buttons.every((b) => !b.disabled)),
        'live: the five move buttons are not there or do not work');
  await page.close();

  for (const [query, state, line] of [
    ['?frames=x', 'refused', 'vantor-manual.html: frames=x: not a whole number from 0 to 10000000; the program has not started.'],
    ['?frames=0', 'stopped', null]]) {
    const other = await run.browser.newPage();
    await other.goto(`${run.server.url}vantor-manual.html${query}`, {waitUntil: 'load', timeout: WaitMs});
    await other.waitForFunction((wanted) => document.body.dataset.state === wanted, {timeout: WaitMs, polling: 20}, state);
    const parts = await hiddenParts(other);
    check(parts.length === 0, `${query}: ${state}, and not shown: ${parts.join(', ')}`);
    if (line) {
      const status = await other.$eval('#status', (s) => [s.textContent, s.getClientRects().length > 0]);
      check(status[0] === line && status[1], `${query}: the status line says ${JSON.stringify(status)}`);
    }
    await other.close();
  }
}

const Scenarios = {words, 'refused-revolve': refusedRevolve, 'move-count': moveCount, worker, phone, 'esc-button': escButton, axe,
                   'picture-first': pictureFirst};

async function main() {
  const [name, ...rest] = process.argv.slice(2);
  const scenario = Scenarios[name];
  check(scenario, `unknown scenario ${name}; one of ${Object.keys(Scenarios).join(', ')}`);
  const site = rest[rest.indexOf('--site') + 1];
  check(rest.includes('--site') && site, 'usage: pad_test.mjs SCENARIO --site DIR');
  await withServedChromium(site, (browser, url) => scenario({browser, server: {url}}));
  console.log(`${name}: passed`);
}

main().catch((error) => {
  console.error(error instanceof Failure ? `FAIL: ${error.message}` : error);
  process.exit(1);
});
