// web_solver.mjs -- the solver in the page: its tables, and both modes over
// the 100 positions of vantor-solver-bench
//
//   node bench/web_solver.mjs SITE [SECONDS]
//
// SITE is the built site (build-web/site). In headless chromium, on
// vantor-manual.html: the time of the first Solve of the solved puzzle, which
// builds the tables, and the program's memory after it; then, as the native
// benchmark does, auto play at speed 30 from the start, the position at rest
// every 500 frames, each solved in the fast mode and in the shortest, with a
// time limit of SECONDS (1) a position, and timed. One line per figure.
import {withServedChromium} from '../tools/served-chromium.mjs';

const Positions = 100;
const FramesApart = 500;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const site = process.argv[2];
  await withServedChromium(site, async (browser, url) => {
    const page = await browser.newPage();
    await page.goto(url + 'vantor-manual.html', {waitUntil: 'load', timeout: 60000});
    await page.waitForFunction(() => document.body.dataset.state === 'live', {timeout: 60000});
    const limit = Number(process.argv[3] || 1);
    const figures = await page.evaluate((count, apart, seconds) => {
      const M = window.Module;
      const before = M.HEAPU8.length;
      const start = performance.now();
      M._WebSolve(0, 60);
      const build = performance.now() - start;
      const memory = M.HEAPU8.length;
      // The native benchmark's start: the speed taken over at rest, then auto play.
      M._WebRestart();
      M._WebKey(109);             // 'm'
      M._WebSimulateFrame();
      M._WebKey(97);              // 'a'
      const fast = {times: [], lengths: [], proven: 0};
      const shortest = {times: [], lengths: [], proven: 0};
      const timed = (into, mode) => {
        const begin = performance.now();
        M._WebSolve(mode, seconds);
        into.times.push(performance.now() - begin);
        into.lengths.push(M._WebSolutionLength());
        into.proven += M._WebSolutionProven();
      };
      while (fast.times.length < count) {
        for (let i = 0; i < apart; i++)
          M._WebSimulateFrame();
        M._WebKey(97);            // auto play off until the move has ended
        while (M._WebPiecesMoving())
          M._WebSimulateFrame();
        M._WebKey(97);
        timed(fast, 0);
        timed(shortest, 1);
      }
      return {build, before, memory, fast, shortest};
    }, Positions, FramesApart, limit);
    console.log(`tables: built in ${(figures.build / 1000).toFixed(2)} s; the program's memory ` +
                `${(figures.before / 1e6).toFixed(1)} MB before, ${(figures.memory / 1e6).toFixed(1)} MB after`);
    for (const [name, f] of [['fast', figures.fast], [`shortest (${limit} s limit)`, figures.shortest]])
      console.log(`${name} over ${Positions} positions: time median ${(median(f.times) / 1000).toFixed(4)} s, ` +
                  `worst ${(Math.max(...f.times) / 1000).toFixed(4)} s; length median ${median(f.lengths)}, ` +
                  `worst ${Math.max(...f.lengths)} moves; proven shortest ${f.proven} of ${Positions}`);
  });
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
