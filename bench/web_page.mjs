// web_page.mjs -- what the two pages cost: download size, time to the first
// frame in headless chromium, and the frame rate while traces pour out
//
//   node bench/web_page.mjs SITE [LOADS]
//
// SITE is the built site (build-web/site). Each page's download is everything
// it fetches: its HTML, page.css, page.js, the program's JS and WASM, raw and
// gzip-compressed (level 9, as a web server would send them). The time to the
// first frame runs from the start of navigation to the end of the first
// frame's drawing, in a fresh tab each time, median of LOADS (5) loads,
// served from 127.0.0.1 with caching off. Prints one line per number.
import {readFile} from 'node:fs/promises';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {launchChromium} from '../tests/web/browser.mjs';
import {startServer} from '../tools/static-server.mjs';

const Pages = ['vantor.html', 'vantor-manual.html'];
const TraceSeconds = 5;

function bytes(n) {
  return n.toLocaleString('en');
}

async function downloadSize(site, page) {
  const program = page.replace(/\.html$/, '');
  const files = [page, 'page.css', 'page.js', `${program}.js`, `${program}.wasm`];
  let raw = 0;
  let gzip = 0;
  for (const file of files) {
    const data = await readFile(path.join(site, file));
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

async function firstFrameMs(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => document.body.dataset.firstFrameMs !== undefined, {timeout: 60000});
  const ms = await page.evaluate(() => Number(document.body.dataset.firstFrameMs));
  await page.close();
  return ms;
}

// Frames and console lines per second over TraceSeconds, once 60 frames ran.
async function frameRate(browser, url) {
  const page = await browser.newPage();
  let lines = 0;
  page.on('console', (message) => {
    if (message.type() === 'log')
      lines++;
  });
  await page.goto(url, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => Number(document.body.dataset.frames) >= 60, {timeout: 60000});
  const frames0 = await page.evaluate(() => Number(document.body.dataset.frames));
  const lines0 = lines;
  const start = Date.now();
  await new Promise((done) => setTimeout(done, TraceSeconds * 1000));
  const seconds = (Date.now() - start) / 1000;
  const frames = await page.evaluate(() => Number(document.body.dataset.frames)) - frames0;
  await page.close();
  return {fps: frames / seconds, linesPerSecond: (lines - lines0) / seconds};
}

async function main() {
  const [site, loadsText = '5'] = process.argv.slice(2);
  if (!site || !/^[1-9][0-9]?$/.test(loadsText)) {
    console.error('usage: node bench/web_page.mjs SITE [LOADS]');
    process.exit(2);
  }
  const loads = Number(loadsText);
  for (const page of Pages) {
    const size = await downloadSize(site, page);
    console.log(`download ${page}: ${bytes(size.raw)} bytes raw, ${bytes(size.gzip)} bytes gzip ` +
                `(${size.files.join(', ')})`);
  }
  const server = await startServer(site);
  try {
    const chromium = await launchChromium();
    try {
      for (const page of Pages) {
        const times = [];
        for (let i = 0; i < loads; i++)
          times.push(await firstFrameMs(chromium.browser, server.url + page));
        console.log(`first frame ${page}: ${median(times).toFixed(0)} ms median of ${loads} loads ` +
                    `(${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)} ms), headless chromium`);
      }
      const quiet = await frameRate(chromium.browser, server.url + 'vantor-manual.html');
      console.log(`no traces: ${quiet.fps.toFixed(1)} frames/s, headless chromium`);
      // Traces on, fastest speed, auto play.
      const traced = await frameRate(chromium.browser, server.url + 'vantor-manual.html?key=0:p&key=0:m&key=0:a');
      console.log(`traces with auto play at speed 30: ${traced.fps.toFixed(1)} frames/s, ` +
                  `${traced.linesPerSecond.toFixed(0)} console lines/s, headless chromium`);
    } finally {
      await chromium.close();
    }
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
