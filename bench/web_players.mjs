// web_players.mjs -- what each further <vantor-player> of a page costs
//
//   node bench/web_players.mjs SITE
//
// For pages of 1, 3 and 10 players of different sequences (written into a
// copy of SITE, the built site), each loaded 3 times in headless chromium:
// the time from the start of navigation until every player shows its first
// frame (median), and, once each player has gone to frame 600 of its
// session, the JavaScript heap after a garbage collection and the program's
// WebAssembly memory. One line per page, then the growth per further player.
import {cp, mkdtemp, rm, writeFile} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {withServedChromium} from '../tools/served-chromium.mjs';

const Counts = [1, 3, 10];
const Loads = 3;
const Frame = 600;
const Moves = ['(1,0)/(-1,-1)/', '/(3,3)/(0,-2)', '(0,1)/(2,0)/(-1,1)/', '(-2,1)/(1,1)/', '/(6,0)/'];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function playersPage(count) {
  const players = Array.from({length: count}, (_, i) =>
    `<vantor-player moves="${Moves[i % Moves.length]}" controls></vantor-player>`).join('\n');
  return `<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>${count} players</title>\n</head>\n` +
         `<body>\n<script src="vantor-player.js"></script>\n${players}\n</body>\n</html>\n`;
}

async function load(browser, url, count) {
  const page = await browser.newPage();
  await page.goto(url, {waitUntil: 'load', timeout: 120000});
  await page.waitForFunction((n) => {
    const players = document.querySelectorAll('vantor-player');
    return players.length === n && Array.from(players).every((p) => p.frame > 0);
  }, {timeout: 120000, polling: 'raf'}, count);
  const firstMs = await page.evaluate(() => performance.now());
  await page.evaluate((f) => document.querySelectorAll('vantor-player').forEach((p) => p.goToFrame(f)), Frame);
  const cdp = await page.createCDPSession();
  await cdp.send('HeapProfiler.collectGarbage');
  const {usedSize} = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => window.Module.HEAPU8.length);
  await page.close();
  return {firstMs, heap: usedSize, wasm};
}

async function main() {
  const [site] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node bench/web_players.mjs SITE');
    process.exit(2);
  }
  const folder = await mkdtemp(path.join(os.tmpdir(), 'vantor-players-'));
  try {
    await cp(site, folder, {recursive: true});
    for (const count of Counts)
      await writeFile(path.join(folder, `players-${count}.html`), playersPage(count));
    const results = await withServedChromium(folder, async (browser, url) => {
      const out = {};
      for (const count of Counts) {
        const runs = [];
        for (let i = 0; i < Loads; i++)
          runs.push(await load(browser, `${url}players-${count}.html`, count));
        out[count] = {firstMs: median(runs.map((r) => r.firstMs)), heap: median(runs.map((r) => r.heap)),
                      wasm: median(runs.map((r) => r.wasm))};
        const r = out[count];
        console.log(`${count} player${count === 1 ? '' : 's'}: first frame of all ${r.firstMs.toFixed(0)} ms (median of ${Loads}), ` +
                    `JavaScript heap ${(r.heap / 1048576).toFixed(2)} MB, WebAssembly memory ${(r.wasm / 1048576).toFixed(2)} MB, ` +
                    `each at frame ${Frame}`);
      }
      return out;
    });
    const mb = (bytes) => (bytes / 1048576).toFixed(2);
    for (const [a, b] of [[1, 3], [3, 10], [1, 10]]) {
      const per = (key) => (results[b][key] - results[a][key]) / (b - a);
      console.log(`from ${a} to ${b} players: ${mb(per('heap'))} MB of heap and ${mb(per('wasm'))} MB of WebAssembly memory ` +
                  `a further player; its canvas's pixels (800 x 600) are ${mb(800 * 600 * 4)} MB of the renderer's besides`);
    }
  } finally {
    await rm(folder, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
