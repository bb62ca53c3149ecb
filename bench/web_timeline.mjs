// web_timeline.mjs -- how fast the page's timeline reaches a frame, and what it keeps
//
//   node bench/web_timeline.mjs SITE [JUMPS]
//
// SITE is the built site (build-web/site). For sessions of 10^5 and 10^6
// frames of auto play at speed 30 (quiet, and with traces pouring into the
// console), opened from a link at their last frame: the time to open, then
// JUMPS (20) jumps of the slider to random frames of the session, each timed
// from the slider's move to the frame drawn with its console text (the page's
// own figure, data-jump-ms, and the wall time until the page shows it), and
// the saved states and JavaScript heap the session holds. One line per figure.
import {withServedChromium} from '../tools/served-chromium.mjs';

const Sessions = [
  {name: 'auto play at 30, 10^5 frames', keys: 'm,a', frames: 100000},
  {name: 'auto play at 30 with traces, 10^5 frames', keys: 'p,m,a', frames: 100000},
  {name: 'auto play at 30, 10^6 frames', keys: 'm,a', frames: 1000000},
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// A fixed sequence of frames, the same in every run.
function targets(count, frames) {
  let seed = 12345;
  const list = [];
  for (let i = 0; i < count; i++) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    list.push(seed % (frames + 1));
  }
  return list;
}

async function jump(page, frame) {
  return page.evaluate((f) => new Promise((done) => {
    const slider = document.getElementById('timeline-slider');
    const start = performance.now();
    slider.value = String(f);
    slider.dispatchEvent(new Event('input', {bubbles: true}));
    const wait = () => {
      if (Number(document.body.dataset.frames) === f)
        done({page: Number(document.body.dataset.jumpMs), wall: performance.now() - start});
      else
        setTimeout(wait, 0);
    };
    wait();
  }), frame);
}

async function session(browser, url, plan, jumps) {
  const page = await browser.newPage();
  const start = Date.now();
  await page.goto(`${url}?keys=${plan.keys}&at=${plan.frames}`, {waitUntil: 'load', timeout: 600000});
  await page.waitForFunction(() => document.body.dataset.state === 'stopped', {timeout: 600000, polling: 50});
  const openMs = Date.now() - start;
  const times = [];
  for (const frame of targets(jumps, plan.frames))
    times.push(await jump(page, frame));
  const kept = await page.evaluate(() => ({saved: Number(document.body.dataset.saved),
    heap: performance.memory ? performance.memory.usedJSHeapSize : NaN}));
  await page.close();
  const pageMs = times.map((t) => t.page);
  const wallMs = times.map((t) => t.wall);
  console.log(`${plan.name}: opened at its last frame in ${openMs} ms`);
  console.log(`${plan.name}: jump ${median(pageMs).toFixed(1)} ms median, ${Math.max(...pageMs).toFixed(1)} ms at most ` +
              `(until shown: ${median(wallMs).toFixed(1)} ms median, ${Math.max(...wallMs).toFixed(1)} ms at most; ` +
              `${jumps} jumps), headless chromium`);
  console.log(`${plan.name}: ${kept.saved} saved states, JavaScript heap ${(kept.heap / 1048576).toFixed(1)} MB`);
}

async function main() {
  const [site, jumpsText = '20'] = process.argv.slice(2);
  if (!site || !/^[1-9][0-9]{0,2}$/.test(jumpsText)) {
    console.error('usage: node bench/web_timeline.mjs SITE [JUMPS]');
    process.exit(2);
  }
  await withServedChromium(site, async (browser, url) => {
    for (const plan of Sessions)
      await session(browser, url + 'vantor-manual.html', plan, Number(jumpsText));
  });
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
