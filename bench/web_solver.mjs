// web_solver.mjs -- the solver in the page: its tables, and the fast mode over
// the 100 positions of vantor-solver-bench
//
//   node bench/web_solver.mjs SITE
//
// SITE is the built site (build-web/site). In headless chromium, on
// vantor-manual.html: the time of the first Solve of the solved puzzle, which
// builds the tables, and the program's memory after it; then, as the native
// benchmark does, auto play at speed 30 from the start, the position at rest
// every 500 frames, each solved in the fast mode and timed. One line per figure.
import {launchChromium} from '../tests/web/browser.mjs';
import {startServer} from '../tools/static-server.mjs';

const Positions = 100;
const FramesApart = 500;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const site = process.argv[2];
  const server = await startServer(site);
  const chromium = await launchChromium();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(server.url + 'vantor-manual.html', {waitUntil: 'load', timeout: 60000});
    await page.waitForFunction(() => document.body.dataset.state === 'live', {timeout: 60000});
    const figures = await page.evaluate((count, apart) => {
      const M = window.Module;
      const before = M.HEAPU8.length;
      let start = performance.now();
      M._WebSolve(0, 60);
      const build = performance.now() - start;
      const memory = M.HEAPU8.length;
      // The native benchmark's start: the speed taken over at rest, then auto play.
      M._WebRestart();
      M._WebKey(109);             // 'm'
      M._WebSimulateFrame();
      M._WebKey(97);              // 'a'
      const times = [];
      const lengths = [];
      while (times.length < count) {
        for (let i = 0; i < apart; i++)
          M._WebSimulateFrame();
        M._WebKey(97);            // auto play off until the move has ended
        while (M._WebPiecesMoving())
          M._WebSimulateFrame();
        M._WebKey(97);
        start = performance.now();
        M._WebSolve(0, 60);
        times.push(performance.now() - start);
        lengths.push(M._WebSolutionLength());
      }
      return {build, before, memory, times, lengths};
    }, Positions, FramesApart);
    console.log(`tables: built in ${(figures.build / 1000).toFixed(2)} s; the program's memory ` +
                `${(figures.before / 1e6).toFixed(1)} MB before, ${(figures.memory / 1e6).toFixed(1)} MB after`);
    console.log(`fast mode over ${Positions} positions: time median ${(median(figures.times) / 1000).toFixed(4)} s, ` +
                `worst ${(Math.max(...figures.times) / 1000).toFixed(4)} s; length median ${median(figures.lengths)}, ` +
                `worst ${Math.max(...figures.lengths)} moves`);
  } finally {
    await chromium.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
