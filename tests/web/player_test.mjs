// player_test.mjs -- <vantor-player> in other pages, the page's Embed,
// Diagram and Colours, in Debian's headless chromium
//
//   node player_test.mjs SCENARIO --site DIR --replay PATH --work DIR
//
// Each scenario works on a copy of the site in WORK, with the test pages of
// pages/ beside the site's files (and in its service worker's list), served
// on 127.0.0.1 for the run. The full page, vantor-manual.html, with the same
// parameters is the reference for the players; vantor-replay for diagrams
// and palettes. Every wait has a time-out. Exit status 0 when it passes.
import {execFile} from 'node:child_process';
import {cp, mkdir, readFile, readdir, writeFile} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {axeViolations, check, colourShareOf, decodePng, runScenario} from './harness.mjs';

const WaitMs = 30000;
const FrameWaitMs = 250;            // more for each frame waited for
const Here = path.dirname(fileURLToPath(import.meta.url));

// The site with the test pages, its worker listing them too.
async function siteWithTestPages(run) {
  const site = path.join(run.work, 'site');
  await cp(run.site, site, {recursive: true});
  for (const file of await readdir(path.join(Here, 'pages')))
    await cp(path.join(Here, 'pages', file), path.join(site, file));
  const web = path.join(Here, '..', '..', 'web');
  await promisify(execFile)('cmake', [`-DSITE=${site}`, `-DTEMPLATE=${web}/sw.js.in`, '-P', `${web}/service_worker.cmake`],
    {timeout: WaitMs});
  run.site = site;
}

async function openPage(run, file) {
  const page = await run.browser.newPage();
  await page.bringToFront();        // animation frames come to the page in front only
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && !/favicon/.test(message.location().url || ''))
      problems.push(message.text());
  });
  page.problems = problems;
  await page.goto(run.server.url + file, {waitUntil: 'load', timeout: WaitMs});
  return page;
}

// ---- the full page ----

// The full page stopped at `frame` for link parameters `query` (without
// frames or at): its picture and console text.
async function fullPage(run, query, frame) {
  const linked = /(^|&)at=/.test(query) || /(^|&)keys=/.test(query);
  const page = await openPage(run, `vantor-manual.html?${query}&${linked ? 'at' : 'frames'}=${frame}`);
  await page.waitForFunction((f) => ['stopped'].includes(document.body.dataset.state) &&
    document.body.dataset.frames === String(f), {timeout: WaitMs + FrameWaitMs * frame, polling: 20}, frame);
  await settle(page);
  const picture = await (await page.$('#canvas')).screenshot();
  const text = await page.$eval('#console', (panel) => panel.textContent);
  return {page, picture, text};
}

function settle(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// ---- the players ----

function waitForPlayers(page, ids) {
  return page.waitForFunction((list) => list.every((id) => {
    const player = document.getElementById(id);
    return player && player.frame > 0;
  }), {timeout: WaitMs, polling: 50}, ids);
}

function inShadow(page, id, selector) {
  return page.evaluateHandle((i, s) => document.getElementById(i).shadowRoot.querySelector(s), id, selector);
}

async function playerPicture(page, id) {
  return (await inShadow(page, id, 'canvas')).screenshot();
}

// The player's console text once its panel has caught up with `wanted`, or as it stands after the wait.
async function playerText(page, id, wanted) {
  await page.waitForFunction((i, w) => document.getElementById(i).shadowRoot.querySelector('.console').textContent === w,
    {timeout: 3000, polling: 50}, id, wanted).catch(() => null);
  return page.evaluate((i) => document.getElementById(i).shadowRoot.querySelector('.console').textContent, id);
}

async function goToFrame(page, id, frame) {
  await page.evaluate((i, f) => document.getElementById(i).goToFrame(f), id, frame);
  check(await page.evaluate((i) => document.getElementById(i).frame, id) === frame, `${id}: not at frame ${frame}`);
}

function firstDifference(a, b) {
  const x = a.split('\n');
  const y = b.split('\n');
  for (let i = 0; i < Math.max(x.length, y.length); i++) {
    if (x[i] !== y[i])
      return `line ${i + 1}: '${x[i]}' against '${y[i]}'`;
  }
  return 'none';
}

// The three players of players.html and the full page's frames for their parameters.
const Players = [
  {id: 'turns', query: 'moves=(1,0)/(-1,-1)/', frames: [1, 37, 160]},
  {id: 'turned', query: 'moves=/(3,3)/(0,-2)&palette=distinct&view=20,-10', frames: [45, 230]},
  {id: 'link', query: 'keys=m,13,72,2x,201&end=400', frames: [300, 12, 400], opened: true},
];

// A player opened at a frame (its at attribute set), as a link opens the page there.
async function openAt(page, id, frame) {
  await page.evaluate((i, f) => document.getElementById(i).setAttribute('at', String(f)), id, frame);
  await page.waitForFunction((i, f) => document.getElementById(i).frame === f, {timeout: WaitMs, polling: 20}, id, frame);
}

// Two pictures that differ at most by one level of a colour channel, in few
// pixels: a colour half-way between two levels (pink's 127.5) rounds either
// way depending on how the frame was reached, on the full page as well.
async function withinOneLevel(page, a, b) {
  const [x, y] = [await pixelsOf(page, a), await pixelsOf(page, b)];
  if (x.length !== y.length)
    return false;
  let differing = 0;
  for (let i = 0; i < x.length; i++) {
    const d = Math.abs(x[i] - y[i]);
    if (d > 1)
      return false;
    differing += d;
  }
  return differing <= 0.001 * x.length;
}

async function samePictures(run, page, player) {
  for (const frame of player.frames) {
    await page.bringToFront();
    if (player.opened)
      await openAt(page, player.id, frame);
    else
      await goToFrame(page, player.id, frame);
    const full = await fullPage(run, player.query, frame);
    await page.bringToFront();      // a picture of the page in front only
    const picture = await playerPicture(page, player.id);
    await writeFile(path.join(run.work, `${player.id}-${frame}.player.png`), picture);
    await writeFile(path.join(run.work, `${player.id}-${frame}.page.png`), full.picture);
    if (!picture.equals(full.picture)) {
      check(await withinOneLevel(page, picture, full.picture), `${player.id} at frame ${frame}: another picture than the page's`);
      await writeFile(path.join(run.work, `${player.id}-${frame}.within-one-level.txt`), 'not bit for bit\n');
    }
    const text = await playerText(page, player.id, full.text);
    check(text === full.text, `${player.id} at frame ${frame}: another console text than the page's: ` +
                              firstDifference(text, full.text));
    await full.page.close();
  }
}

// Plays `id` from frame 0 to its end: the move events and the end event.
function playToEnd(page, id) {
  return page.evaluate((i) => new Promise((done) => {
    const player = document.getElementById(i);
    const moves = [];
    player.goToFrame(0);
    player.addEventListener('move', (event) => moves.push(event.detail));
    player.addEventListener('end', () => done({moves, frame: player.frame, playing: player.playing}), {once: true});
    player.play();
  }), id);
}

function moveListTexts(page, id) {
  return page.evaluate((i) => Array.from(document.getElementById(i).shadowRoot.querySelectorAll('ol button'),
    (b) => b.textContent), id);
}

async function players(run) {
  const page = await openPage(run, 'players.html');
  await waitForPlayers(page, Players.map((p) => p.id));
  const programs = await page.evaluate(() => document.querySelectorAll('script[src$="vantor-manual.js"]').length);
  check(programs === 1, `${programs} programs loaded for three players`);
  for (const player of Players)
    await samePictures(run, page, player);

  // The API and the events.
  const list = await moveListTexts(page, 'turns');
  check(list.join('') === '(1,0)/(-1,0)(0,-1)/', `the move list of turns: ${list.join(' ')}`);
  const played = await playToEnd(page, 'turns');
  check(played.moves.map((m) => m.index).join() === '1,2,3,4,5', `move events ${JSON.stringify(played.moves)}`);
  check(played.moves.map((m) => m.notation).join('') === list.join(''), `move events' notation ${JSON.stringify(played.moves)}`);
  check(!played.playing && played.frame > 100, `at the end event: frame ${played.frame}, playing ${played.playing}`);
  const atEnd = await page.evaluate(() => document.getElementById('turns').frame);
  check(atEnd === played.frame, `after the end the player went on to ${atEnd}`);
  const third = await page.evaluate(() => {
    const player = document.getElementById('turns');
    player.goToMove(3);
    return {frame: player.frame, move: player.move,
            current: player.shadowRoot.querySelector('ol button[aria-current]').textContent};
  });
  check(third.move === 3 && third.current === list[2] && third.frame > 0 && third.frame < atEnd,
    `goToMove(3): ${JSON.stringify(third)}`);
  const start = await page.evaluate(() => {
    const player = document.getElementById('turns');
    player.goToMove(0);
    return {frame: player.frame, move: player.move};
  });
  check(start.frame === 0 && start.move === 0, `goToMove(0): ${JSON.stringify(start)}`);
  // goToMove ahead of what has been played: the frames run until it starts.
  const ahead = await page.evaluate(() => {
    const player = document.getElementById('turned');
    player.goToMove(7);
    return {frame: player.frame, move: player.move};
  });
  check(ahead.move === 7, `goToMove(7) of turned: ${JSON.stringify(ahead)}`);
  const paused = await page.evaluate(() => new Promise((done) => {
    const player = document.getElementById('link');
    player.goToFrame(300);
    player.play();
    setTimeout(() => {
      player.pause();
      const frame = player.frame;
      const slider = player.shadowRoot.querySelector('input[type=range]');
      const shown = {text: player.shadowRoot.querySelector('output').textContent, slider: Number(slider.value)};
      setTimeout(() => done({before: frame, after: player.frame, playing: player.playing, shown}), 300);
    }, 300);
  }));
  check(paused.before > 300 && paused.after === paused.before && !paused.playing, `pause: ${JSON.stringify(paused)}`);
  // While playing the number follows ten times a second; paused, it shows the frame.
  check(paused.shown.text.startsWith(`frame ${paused.before} of `) && paused.shown.slider === paused.before,
        `paused at frame ${paused.before}, the player shows ${JSON.stringify(paused.shown)}`);

  // loop: the end, then from the start again.
  const looped = await page.evaluate(() => new Promise((done) => {
    const player = document.getElementById('link');
    player.loop = true;
    player.goToFrame(390);
    player.addEventListener('end', () => setTimeout(() => done({frame: player.frame, playing: player.playing,
      attribute: player.getAttribute('loop')}), 100), {once: true});
    player.play();
  }));
  check(looped.playing && looped.frame < 100 && looped.attribute === '', `loop: ${JSON.stringify(looped)}`);

  // As a built-in element: hidden, reflected attributes, attached twice, the author's role and tabindex.
  const element = await page.evaluate(async () => {
    const player = document.getElementById('turns');
    player.hidden = true;
    const hidden = getComputedStyle(player).display;
    player.hidden = false;
    player.moves = '/';
    const reflected = player.getAttribute('moves');
    const main = document.querySelector('main');
    const own = document.createElement('vantor-player');
    own.setAttribute('role', 'region');
    own.setAttribute('tabindex', '-1');
    own.setAttribute('aria-label', 'Mine');
    own.setAttribute('moves', '(1,0)');
    main.appendChild(own);
    main.appendChild(own);        // moved: disconnected and connected again
    own.remove();
    main.appendChild(own);
    await new Promise((done) => setTimeout(done, 500));
    return {hidden, reflected, role: own.getAttribute('role'), tabindex: own.getAttribute('tabindex'),
            frame: own.frame, controls: own.shadowRoot.querySelector('.transport').offsetParent === null};
  });
  check(element.hidden === 'none', `hidden player shown as ${element.hidden}`);
  check(element.reflected === '/', `moves reflected as ${element.reflected}`);
  check(element.role === 'region' && element.tabindex === '-1', `the author's role and tabindex: ${JSON.stringify(element)}`);
  check(element.frame === 1 && element.controls, `a player attached twice: ${JSON.stringify(element)}`);
  const left = await page.evaluate(() => new Promise((done) => {
    const player = document.getElementById('link');
    player.remove();
    const frame = player.frame;
    setTimeout(() => done({frame, after: player.frame, playing: player.playing}), 300);
  }));
  check(left.frame === 0 && left.after === 0 && !left.playing, `a player taken out of the page goes on: ${JSON.stringify(left)}`);
  check(page.problems.length === 0, `errors: ${page.problems.join('; ')}`);
}

// ---- Embed ----

async function embedSnippets(run, query, frame) {
  const full = await fullPage(run, query, frame);
  await full.page.click('#embed-show');
  const element = await full.page.$eval('#embed-element', (field) => field.value);
  const frameSnippet = await full.page.$eval('#embed-frame', (field) => field.value);
  return {full, element, frame: frameSnippet};
}

function blankPage(body) {
  return '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>A blank page</title>\n</head>\n' +
         `<body>\n<main>\n${body}\n</main>\n</body>\n</html>\n`;
}

async function snippet(run) {
  const frame = 120;
  const {full, element, frame: iframe} = await embedSnippets(run, 'moves=(1,0)/(-1,-1)/&view=15,5', frame);
  check(element.startsWith(`<script src="${run.server.url}vantor-player.js"></script>`), `the element snippet: ${element}`);
  check(iframe.startsWith(`<iframe src="${run.server.url}embed.html?keys=`), `the iframe snippet: ${iframe}`);
  await writeFile(path.join(run.site, 'blank.html'), blankPage(element));
  await writeFile(path.join(run.site, 'framed.html'), blankPage(iframe));

  const blank = await openPage(run, 'blank.html');
  await blank.waitForFunction((f) => document.querySelector('vantor-player').frame === f,
    {timeout: WaitMs, polling: 50}, frame);
  const player = await blank.evaluateHandle(() => document.querySelector('vantor-player').shadowRoot.querySelector('canvas'));
  check((await player.screenshot()).equals(full.picture), 'the pasted element shows another picture than the page');

  const framed = await openPage(run, 'framed.html');
  const inner = await (await framed.waitForSelector('iframe', {timeout: WaitMs})).contentFrame();
  await inner.waitForFunction((f) => {
    const p = document.querySelector('vantor-player');
    return p && p.frame === f;
  }, {timeout: WaitMs, polling: 50}, frame);
  const shown = await inner.evaluate(() => {
    const root = document.querySelector('vantor-player').shadowRoot;
    return {transport: root.querySelector('.transport').offsetParent !== null,
            moves: root.querySelector('ol').offsetParent !== null,
            console: root.querySelector('.console').offsetParent !== null};
  });
  check(shown.transport && !shown.moves && !shown.console, `the iframe shows ${JSON.stringify(shown)}`);
  const innerCanvas = await inner.evaluateHandle(() => document.querySelector('vantor-player').shadowRoot.querySelector('canvas'));
  check((await innerCanvas.screenshot()).equals(full.picture), 'the iframe shows another picture than the page');
  for (const page of [blank, framed])
    check(page.problems.length === 0, `errors: ${page.problems.join('; ')}`);

  // embed.html takes only the player's attributes: any other name (an event
  // handler's, one that no attribute may have) refuses the address, and nothing plays.
  for (const [query, name] of [['moves=(1,0)&onclick=window.ran%3D1', 'onclick'], ['x%3Cy=1&moves=(1,0)', 'x<y']]) {
    const refused = await openPage(run, `embed.html?${query}`);
    const text = await (await refused.waitForFunction(() => document.getElementById('refusal')?.textContent,
      {timeout: WaitMs})).jsonValue();
    check(text === `embed.html: unknown parameter '${name}' (only moves, keys, at, end, view, palette, controls, ` +
                   'console, autoplay, loop); nothing plays.', `embed.html?${query}: ${text}`);
    check(await refused.$('vantor-player') === null, `embed.html?${query}: a player was made`);
    check(refused.problems.length === 0, `embed.html?${query}: errors: ${refused.problems.join('; ')}`);
    await refused.close();
  }
}

// ---- offline ----

async function playerOffline(run) {
  const first = await openPage(run, 'embed.html?moves=(1,0)');
  await first.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
    (await caches.keys()).length === 1, {timeout: WaitMs, polling: 100});
  await first.close();
  await run.server.close();         // no server any more: the worker serves the site
  const page = await run.browser.newPage();
  await page.goto(run.server.url + 'players.html', {waitUntil: 'load', timeout: WaitMs});
  await waitForPlayers(page, Players.map((p) => p.id));
}

// ---- accessible ----

// The name of every button of the players holds its visible words.
function buttonNames(page) {
  return page.evaluate(() => {
    const wrong = [];
    for (const player of document.querySelectorAll('vantor-player')) {
      for (const b of player.shadowRoot.querySelectorAll('button')) {
        const name = b.getAttribute('aria-label') || b.textContent;
        if (!name.includes(b.textContent.replace(/[^A-Za-z ]/g, '').trim()))
          wrong.push(`${b.textContent} named ${name}`);
      }
    }
    return wrong;
  });
}

async function playerAccessible(run) {
  const page = await openPage(run, 'players.html');
  await waitForPlayers(page, Players.map((p) => p.id));
  let violations = await axeViolations(page);
  check(violations.length === 0, `players.html: ${violations.join('; ')}`);
  const names = await buttonNames(page);
  check(names.length === 0, `buttons: ${names.join('; ')}`);
  const embed = await openPage(run, 'embed.html?moves=(1,0)');
  await waitForPlayers(embed, ['player']);
  violations = await axeViolations(embed);
  check(violations.length === 0, `embed.html: ${violations.join('; ')}`);
  const full = await fullPage(run, 'moves=(1,0)', 20);
  await full.page.click('#embed-show');
  violations = await axeViolations(full.page);
  check(violations.length === 0, `vantor-manual.html with Embed open: ${violations.join('; ')}`);
}

// ---- Diagram ----

async function replayDiagram(run, args, frame, name) {
  const file = path.join(run.work, `${name}.replay.svg`);
  const env = {...process.env};
  delete env.DISPLAY;
  await promisify(execFile)(run.replay, [...args, '--frames', String(frame), '--diagram', `${frame}:${file}`],
    {env, timeout: WaitMs * 2, maxBuffer: 64 << 20});
  return readFile(file);
}

async function pageDiagram(run, page, name) {
  const folder = path.join(run.work, name);
  await mkdir(folder, {recursive: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.click('#diagram-save');
  const deadline = Date.now() + WaitMs;
  for (;;) {
    const files = (await readdir(folder)).filter((f) => f.endsWith('.svg'));
    if (files.length === 1)
      return {file: files[0], bytes: await readFile(path.join(folder, files[0]))};
    check(Date.now() < deadline, `no diagram downloaded into ${folder}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

const Diagrams = [
  {name: 'solved', query: '', args: [], frame: 1},
  {name: 'turns', query: 'moves=(1,0)/(-1,-1)/', args: ['--moves', '(1,0)/(-1,-1)/'], frame: 300},   // the moves done
  {name: 'move-begins', query: 'moves=(1,0)', args: ['--moves', '(1,0)'], frame: 3},    // the last frame at rest
  {name: 'keys', query: 'key=0:m&key=1:3&key=8:2&key=30:1&palette=distinct',
   args: ['--key', '0:m', '--key', '1:3', '--key', '8:2', '--key', '30:1', '--palette', 'distinct'], frame: 80},
];

async function diagram(run) {
  for (const d of Diagrams) {
    const full = await fullPage(run, d.query, d.frame);
    const saved = await pageDiagram(run, full.page, d.name);
    const replay = await replayDiagram(run, d.args, d.frame, d.name);
    check(saved.file === `vantor-manual-frame-${d.frame}.svg`, `${d.name}: the file is called ${saved.file}`);
    check(saved.bytes.equals(replay), `${d.name}: the page's diagram of frame ${d.frame} differs from vantor-replay's`);
    await full.page.close();
  }
  // Mid-move: a message, no file.
  const moving = await fullPage(run, 'moves=(1,0)', 5);
  await moving.page.click('#diagram-save');
  const message = await moving.page.$eval('#status', (line) => line.textContent);
  check(message === 'Diagram: frame 5 shows a piece part of the way through a move; a diagram needs the puzzle at rest.',
    `mid-move: ${message}`);
}

// ---- Colours ----

// The picture test's frame, in the distinct palette.
const PictureScript = {keys: ['0:m', '1:3', '8:2', '10:x'], frames: 20};
const Distinct = {
  background: [26, 26, 26], white: [255, 255, 255], golden: [242, 204, 38], darkRed: [166, 38, 13],
  pink: [255, 102, 140], lightBlue: [115, 166, 255], indigo: [64, 64, 178],
};
const ShareTolerance = 0.03;        // of each colour's own share, as in the picture test
const ShareFloor = 0.0005;
const LeastShare = 0.004;

async function pngShares(page, png) {
  return colourShareOf((await decodePng(page, png)).rgba, 4, Distinct);
}

async function pixelsOf(page, png) {
  return (await decodePng(page, png)).rgba;
}

async function colours(run) {
  const desktopPng = path.join(run.work, 'distinct.replay.png');
  const env = {...process.env};
  delete env.DISPLAY;
  const args = ['--frames', String(PictureScript.frames), '--palette', 'distinct',
                '--snapshot', `${PictureScript.frames}:${desktopPng}`];
  for (const key of PictureScript.keys)
    args.push('--key', key);
  await promisify(execFile)(run.replay, args, {env, timeout: WaitMs * 2, maxBuffer: 64 << 20});
  const query = PictureScript.keys.map((k) => `key=${encodeURIComponent(k)}`).join('&');
  const distinct = await fullPage(run, `${query}&palette=distinct`, PictureScript.frames);
  await writeFile(path.join(run.work, 'distinct.page.png'), distinct.picture);
  const desktop = await pngShares(distinct.page, await readFile(desktopPng));
  const web = await pngShares(distinct.page, distinct.picture);
  for (const name of Object.keys(Distinct)) {
    check(desktop[name] >= LeastShare, `the replay's picture shows little ${name}`);
    const allowed = Math.max(ShareTolerance * desktop[name], ShareFloor);
    check(Math.abs(web[name] - desktop[name]) <= allowed,
      `${name}: ${(100 * web[name]).toFixed(2)}% of the page's picture against ${(100 * desktop[name]).toFixed(2)}% of the replay's`);
  }
  check(web.other <= 0.01, `${(100 * web.other).toFixed(2)}% of the page's pixels are in no colour of the palette`);

  // Chosen on a paused page: the same picture as from the link, the same console text.
  const described = await fullPage(run, query, PictureScript.frames);
  await described.page.select('#palette-choice', 'distinct');
  await settle(described.page);
  const chosen = await (await described.page.$('#canvas')).screenshot();
  check(chosen.equals(distinct.picture), 'distinct chosen on the page: another picture than palette=distinct');
  check(await described.page.$eval('#console', (panel) => panel.textContent) === described.text,
    'choosing the colours changed the console text');
  await described.page.click('#link-copy');
  const link = await described.page.$eval('#link-field', (field) => field.value);
  check(new URL(link).searchParams.get('palette') === 'distinct', `the link has no palette=distinct: ${link}`);
  const refused = await openPage(run, 'vantor-manual.html?palette=grey');
  await refused.waitForFunction(() => document.body.dataset.state === 'refused', {timeout: WaitMs});
  const message = await refused.$eval('#status', (line) => line.textContent);
  check(message === 'vantor-manual.html: palette=grey: no such palette (described, distinct); the program has not started.',
    `palette=grey: ${message}`);
}

const Scenarios = {players, snippet, 'player-offline': playerOffline, 'player-accessible': playerAccessible,
                   diagram, colours};

runScenario('player_test.mjs', Scenarios, siteWithTestPages);
