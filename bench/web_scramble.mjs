// web_scramble.mjs -- a sequence of moves played in the page, as a person watches it
//
//   node bench/web_scramble.mjs SITE MOVES
//
// SITE is the built site (build-web/site), MOVES a sequence in the notation.
// The page plays MOVES from the address at the default speed, and after the
// key m at the fastest: the frames until its last move has ended (no move
// waits and no piece moves) and the seconds from the first frame to that one,
// as the page's clock gives them. Then the same moves from the move field
// with "To the end of the moves": the time until that frame is shown. One
// line per figure.
import {withServedChromium} from '../tools/served-chromium.mjs';

const Speeds = [
  {name: 'speed 2, the default', keys: []},
  {name: 'speed 30, after the key m', keys: ['0:m']},
];

// Resolves when the sequence has ended, to its frames and the page's seconds.
function played(page) {
  return page.evaluate(() => new Promise((done) => {
    const body = document.body;
    const status = document.getElementById('puzzle-status');
    let first = null;
    const observer = new MutationObserver(() => {
      const frames = Number(body.dataset.frames);
      if (first === null && frames >= 1)
        first = performance.now();
      if (body.dataset.movesPending === '0' && !/moving/.test(status.textContent) && frames > 0) {
        observer.disconnect();
        done({frames, seconds: (performance.now() - first) / 1000});
      }
    });
    observer.observe(body, {attributes: true, attributeFilter: ['data-frames']});
  }));
}

async function atSpeed(browser, url, moves, speed) {
  const page = await browser.newPage();
  const keys = speed.keys.map((k) => `key=${encodeURIComponent(k)}&`).join('');
  await page.goto(`${url}?${keys}moves=${encodeURIComponent(moves)}`, {waitUntil: 'domcontentloaded', timeout: 60000});
  const result = await played(page);
  await page.close();
  console.log(`${speed.name}: ${result.frames} frames in ${result.seconds.toFixed(1)} s ` +
              `(${(result.frames / result.seconds).toFixed(1)} frames a second), headless chromium`);
  return result;
}

async function atOnce(browser, url, moves) {
  const page = await browser.newPage();
  await page.goto(url, {waitUntil: 'load', timeout: 60000});
  await page.waitForFunction(() => document.body.dataset.state === 'live', {timeout: 60000, polling: 20});
  const result = await page.evaluate((text) => {
    document.getElementById('moves-input').value = text;
    document.getElementById('moves-form').requestSubmit();
    const start = performance.now();
    document.getElementById('moves-end').click();
    return {ms: performance.now() - start, frames: Number(document.body.dataset.frames)};
  }, moves);
  await page.close();
  console.log(`To the end of the moves: ${result.ms.toFixed(0)} ms, to frame ${result.frames}, headless chromium`);
}

async function main() {
  const [site, moves] = process.argv.slice(2);
  if (!site || !moves) {
    console.error('usage: node bench/web_scramble.mjs SITE MOVES');
    process.exit(2);
  }
  await withServedChromium(site, async (browser, url) => {
    const page = url + 'vantor-manual.html';
    const [slow, fast] = [await atSpeed(browser, page, moves, Speeds[0]), await atSpeed(browser, page, moves, Speeds[1])];
    console.log(`frames at speed 2 / at speed 30: ${(slow.frames / fast.frames).toFixed(2)}; ` +
                `seconds: ${(slow.seconds / fast.seconds).toFixed(2)}`);
    await atOnce(browser, page, moves);
  });
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
