// web_page.mjs -- what the two pages cost against a bare page built the same
// way that draws the same 88 quads: download size, time to the first frame,
// and main-thread time a frame while traces pour out, each as a ratio
//
//   node bench/web_page.mjs BUILD [LOADS]
//
// BUILD is the web build folder (build-web): the pages in BUILD/site, the bare
// page in BUILD/bench-site. A page's download is everything it fetches (its
// HTML, CSS and scripts, the program's JS and WASM), raw and gzip-compressed
// (level 9, as a web server would send them). The time to the first frame runs
// from the start of navigation to the end of the first frame's drawing, in a
// fresh tab each time, median of LOADS (5) loads, served from 127.0.0.1 with
// caching off. The main-thread time is that of every task on the page's
// renderer main thread over TraceSeconds, from a browser trace, divided by the
// frames run; the pages run traces and auto play at speed 30. One line per
// number.
import {readFile} from 'node:fs/promises';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {withServedChromium} from '../tools/served-chromium.mjs';

const Pages = ['vantor.html', 'vantor-manual.html'];
const Bare = 'bench-site/bare.html';
const Traced = '?key=0:p&key=0:m&key=0:a';     // traces on, fastest speed, auto play
const TraceSeconds = 3;

function bytes(n) {
  return n.toLocaleString('en');
}

function ratio(a, b) {
  return `${(a / b).toFixed(2)} times the bare page's`;
}

// The files a page fetches, from its HTML: its stylesheets and scripts, and
// the program's script and WASM, named by data-program (the bare page: its
// last script).
async function pageFiles(build, page) {
  const folder = path.dirname(path.join(build, page));
  const html = await readFile(path.join(build, page), 'latin1');
  const files = [path.basename(page)];
  for (const [, file] of html.matchAll(/<(?:link rel="stylesheet"|script) (?:href|src)="([^"]+)"/g))
    files.push(file);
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

async function firstFrames(browser, url, loads) {
  const times = [];
  for (let i = 0; i < loads; i++)
    times.push(await firstFrameMs(browser, url));
  return {median: median(times), min: Math.min(...times), max: Math.max(...times)};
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

async function main() {
  const [build, loadsText = '5'] = process.argv.slice(2);
  if (!build || !/^[1-9][0-9]?$/.test(loadsText)) {
    console.error('usage: node bench/web_page.mjs BUILD [LOADS]');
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
    const bare = await firstFrames(browser, url + Bare, loads);
    console.log(`first frame bare page: ${bare.median.toFixed(0)} ms median of ${loads} loads ` +
                `(${bare.min.toFixed(0)} to ${bare.max.toFixed(0)} ms), headless chromium`);
    for (const page of Pages) {
      const times = await firstFrames(browser, `${url}site/${page}`, loads);
      console.log(`first frame ${page}: ${times.median.toFixed(0)} ms median of ${loads} loads ` +
                  `(${times.min.toFixed(0)} to ${times.max.toFixed(0)} ms), ${ratio(times.median, bare.median)}`);
    }
    const bareFrame = await mainThread(browser, url + Bare);
    console.log(`main thread bare page: ${bareFrame.msPerFrame.toFixed(2)} ms a frame at ` +
                `${bareFrame.fps.toFixed(1)} frames/s`);
    for (const [name, query] of [['no traces', ''], ['traces with auto play at speed 30', Traced]]) {
      const frame = await mainThread(browser, `${url}site/vantor-manual.html${query}`);
      console.log(`main thread vantor-manual.html, ${name}: ${frame.msPerFrame.toFixed(2)} ms a frame at ` +
                  `${frame.fps.toFixed(1)} frames/s, ${ratio(frame.msPerFrame, bareFrame.msPerFrame)}`);
    }
  });
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
