// web_page.mjs -- what the two pages cost against a bare page built the same
// way that draws the same 88 quads, and the page's jump against the native
// program: download size, time to the first frame, main-thread time a frame,
// and jumps of 100,000 frames, each as a ratio
//
//   node bench/web_page.mjs BUILD NATIVE [LOADS]
//
// BUILD is the web build folder (build-web): the pages in BUILD/site, the bare
// page in BUILD/bench-site, beside it the same built with the runtime's
// default GL start (bare-default.html: every WebGL extension enabled as the
// context is made, which the pages and the bare page leave off). NATIVE is
// vantor-jump-native of the native build.
// A page's download is everything it fetches (its HTML, CSS and scripts, the
// program's JS and WASM), raw and gzip-compressed (level 9, as a web server
// would send them). The time to the first frame runs from the start of
// navigation to the end of the first frame's drawing, in a fresh tab each
// time, served from 127.0.0.1 with caching off; the bare pages and the two
// pages load in turn, LOADS (5) times, and each ratio is the median of the
// ratios within a turn. The main-thread time is that of every task on the
// page's renderer main thread over TraceSeconds, from a browser trace,
// divided by the frames run, without traces and with traces and auto play at
// speed 30, in turn with the bare page's. The jumps are the page's own
// figures for the slider's move from frame 1 to frame 100,000 of auto play at
// speed 30 in a fresh tab (nothing of the session saved, the program's code
// not run before), then on to frame 200,000 (from the newest saved state, the
// code run before), each in turn
// with vantor-jump-native running the same frames. One line per number.
import {readFile} from 'node:fs/promises';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {withServedChromium} from '../tools/served-chromium.mjs';

const Pages = ['vantor.html', 'vantor-manual.html'];
const Bare = 'bench-site/bare.html';
const DefaultBare = 'bench-site/bare-default.html';   // the runtime's own GL start: every extension enabled
const Traced = '?key=0:p&key=0:m&key=0:a';     // traces on, fastest speed, auto play
const TraceSeconds = 2;
const JumpFrames = 100000;
const JumpSession = `?keys=m,a&at=1&end=${2 * JumpFrames}`;     // fastest speed, auto play, paused at 1

function bytes(n) {
  return n.toLocaleString('en');
}

function ratio(a, b) {
  return `${(a / b).toFixed(2)} times the bare page's`;
}

// The files a page fetches, from its HTML: its stylesheets and scripts with
// the modules that they import (not those imported on demand, import()), and
// the program's script and WASM, named by data-program (the bare page: its
// last script).
async function pageFiles(build, page) {
  const folder = path.dirname(path.join(build, page));
  const html = await readFile(path.join(build, page), 'latin1');
  const files = [path.basename(page)];
  for (const [, file] of html.matchAll(/<(?:link rel="stylesheet"|script[^>]*) (?:href|src)="([^"]+)"/g))
    files.push(file);
  for (let i = 0; i < files.length; i++) {
    if (!files[i].endsWith('.js'))
      continue;
    const script = await readFile(path.join(folder, files[i]), 'latin1');
    for (const [, file] of script.matchAll(/\b(?:import|from)\s*["']\.\/([^"']+)["']/g)) {
      if (!files.includes(file))
        files.push(file);
    }
  }
  const named = /data-program="([^"]+)"/.exec(html);
  const program = named ? named[1] : files[files.length - 1].replace(/\.js$/, '');
  files.push(`${program}.js`, `${program}.wasm`);
  return {folder, files: [...new Set(files)]};
}

async function downloadSize(build, page) {
  const {folder, files} = await pageFiles(build, page);
  let raw = 0;
  let gzip = 0;
  for (const file of files) {
    const data = await readFile(path.join(folder, file));
    raw += data.length;
    gzip += gzipSync(data, {level: 9}).length;
  }
  return {raw, gzip, files};
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// Every load from the network: the site's service worker would answer from its cache.
async function freshPage(browser) {
  const page = await browser.newPage();
  await page.setBypassServiceWorker(true);
  return page;
}

async function firstFrameMs(browser, url) {
  const page = await freshPage(browser);
  await page.goto(url, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => document.body.dataset.firstFrameMs !== undefined, {timeout: 60000});
  const ms = await page.evaluate(() => Number(document.body.dataset.firstFrameMs));
  await page.close();
  return ms;
}

// The medians of each page's first frames and of their ratios to the two
// bare pages', the pages loaded in turn with them.
async function firstFrames(browser, url, loads) {
  const times = new Map([[Bare, []], [DefaultBare, []], ...Pages.map((page) => [`site/${page}`, []])]);
  for (let i = 0; i < loads; i++) {
    for (const [page, list] of times)
      list.push(await firstFrameMs(browser, url + page));
  }
  const ratioTo = (list, base) => median(list.map((ms, i) => ms / times.get(base)[i]));
  return [...times].map(([page, list]) => ({
    page, median: median(list), min: Math.min(...list), max: Math.max(...list),
    ratio: ratioTo(list, Bare), defaultRatio: ratioTo(list, DefaultBare),
  }));
}

const BareNames = new Map([[Bare, 'bare page'], [DefaultBare, "bare page with the runtime's default GL start"]]);

function firstFrameLine(times, loads) {
  const against = times.page === Bare ? ['headless chromium'] : [`${times.ratio.toFixed(2)} times the bare page's`];
  if (!BareNames.has(times.page))
    against.push(`${times.defaultRatio.toFixed(2)} times the default one's`);
  return `first frame ${BareNames.get(times.page) || path.basename(times.page)}: ${times.median.toFixed(0)} ms ` +
         `median of ${loads} loads (${times.min.toFixed(0)} to ${times.max.toFixed(0)} ms), ${against.join(', ')}`;
}

// Main-thread milliseconds a frame and frames a second, once 60 frames ran.
async function mainThread(browser, url) {
  const page = await freshPage(browser);
  await page.goto(url, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => Number(document.body.dataset.frames) >= 60, {timeout: 60000});
  await page.tracing.start({categories: ['toplevel', 'devtools.timeline']});
  const frames0 = await page.evaluate(() => Number(document.body.dataset.frames));
  const start = Date.now();
  await new Promise((done) => setTimeout(done, TraceSeconds * 1000));
  const frames = await page.evaluate(() => Number(document.body.dataset.frames)) - frames0;
  const seconds = (Date.now() - start) / 1000;
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
  await page.close();
  // The page's main thread is the one that runs its animation frames.
  const main = events.find((e) => e.name === 'FireAnimationFrame');
  let busy = 0;
  for (const e of events) {
    if (e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && /(^|::)RunTask$/.test(e.name))
      busy += e.dur;
  }
  return {msPerFrame: busy / 1000 / frames, fps: frames / seconds};
}

// The bare page, vantor-manual.html and vantor-manual.html with traces in
// turn, ROUNDS times (at least 3): the medians, and the medians of the
// ratios within a turn.
async function mainThreads(browser, url, loads) {
  const rounds = Math.max(3, Math.ceil(loads / 2));
  const runs = {bare: [], quiet: [], traced: []};
  for (let i = 0; i < rounds; i++) {
    runs.bare.push(await mainThread(browser, url + Bare));
    runs.quiet.push(await mainThread(browser, `${url}site/vantor-manual.html`));
    runs.traced.push(await mainThread(browser, `${url}site/vantor-manual.html${Traced}`));
  }
  const summary = (list) => ({
    msPerFrame: median(list.map((r) => r.msPerFrame)),
    fps: median(list.map((r) => r.fps)),
    ratio: median(list.map((r, i) => r.msPerFrame / runs.bare[i].msPerFrame)),
  });
  return {rounds, bare: summary(runs.bare), quiet: summary(runs.quiet), traced: summary(runs.traced)};
}

// The page's two jumps, in milliseconds as the page times them.
async function pageJumpsMs(browser, url) {
  const page = await freshPage(browser);
  await page.goto(url + JumpSession, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => document.body.dataset.state === 'stopped', {timeout: 60000});
  const times = [];
  for (const frame of [JumpFrames, 2 * JumpFrames]) {
    times.push(await page.evaluate((target) => new Promise((done) => {
      const slider = document.getElementById('timeline-slider');
      slider.value = String(target);
      slider.dispatchEvent(new Event('input', {bubbles: true}));
      const wait = () => {
        if (Number(document.body.dataset.frames) === target)
          done(Number(document.body.dataset.jumpMs));
        else
          setTimeout(wait, 0);
      };
      wait();
    }), frame));
  }
  await page.close();
  return times;
}

function nativeJumpsMs(native) {
  const out = execFileSync(native, [String(JumpFrames), '1'], {encoding: 'latin1'});
  const line = /^jump native: ([0-9.]+) ms to frame [0-9]+, ([0-9.]+) ms on/m.exec(out);
  if (!line)
    throw new Error(`${native}: no line 'jump native: N ms to frame F, N ms on' in its output`);
  return [Number(line[1]), Number(line[2])];
}

// The page's jumps and the native ones in turn: for each of the two, the
// medians and the median ratio.
async function jumps(browser, url, native, rounds) {
  const page = [];
  const natively = [];
  for (let i = 0; i < rounds; i++) {
    natively.push(nativeJumpsMs(native));
    page.push(await pageJumpsMs(browser, url));
  }
  return [0, 1].map((j) => ({
    page: median(page.map((p) => p[j])),
    native: median(natively.map((n) => n[j])),
    ratio: median(page.map((p, i) => p[j] / natively[i][j])),
  }));
}

async function main() {
  const [build, native, loadsText = '5'] = process.argv.slice(2);
  if (!build || !native || !/^[1-9][0-9]?$/.test(loadsText)) {
    console.error('usage: node bench/web_page.mjs BUILD NATIVE [LOADS]');
    process.exit(2);
  }
  const loads = Number(loadsText);
  const bareSize = await downloadSize(build, Bare);
  console.log(`download bare page: ${bytes(bareSize.raw)} bytes raw, ${bytes(bareSize.gzip)} bytes gzip`);
  for (const page of Pages) {
    const size = await downloadSize(build, `site/${page}`);
    console.log(`download ${page}: ${bytes(size.raw)} bytes raw, ${bytes(size.gzip)} bytes gzip, ` +
                `${ratio(size.gzip, bareSize.gzip)} (${size.files.join(', ')})`);
  }
  await withServedChromium(build, async (browser, url) => {
    for (const times of await firstFrames(browser, url, loads))
      console.log(firstFrameLine(times, loads));
    const frames = await mainThreads(browser, url, loads);
    console.log(`main thread bare page: ${frames.bare.msPerFrame.toFixed(2)} ms a frame at ` +
                `${frames.bare.fps.toFixed(1)} frames/s, median of ${frames.rounds} rounds`);
    for (const [name, frame] of [['no traces', frames.quiet], ['traces with auto play at speed 30', frames.traced]]) {
      console.log(`main thread vantor-manual.html, ${name}: ${frame.msPerFrame.toFixed(2)} ms a frame at ` +
                  `${frame.fps.toFixed(1)} frames/s, ${frame.ratio.toFixed(2)} times the bare page's`);
    }
    const [cold, warm] = await jumps(browser, `${url}site/vantor-manual.html`, native, loads);
    for (const [name, jump] of [[`from frame 1 to ${JumpFrames}, a fresh tab`, cold],
                                [`on to ${2 * JumpFrames}`, warm]]) {
      console.log(`jump ${name}, vantor-manual.html: ${jump.page.toFixed(1)} ms median of ${loads}, ` +
                  `natively ${jump.native.toFixed(1)} ms, ${jump.ratio.toFixed(2)} times the native program's`);
    }
  });
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
