// page-screenshots.mjs -- pictures of the pages as a phone and a desktop show them
//
//   node tools/page-screenshots.mjs SITE OUT
//
// Serves SITE (build-web/site) on 127.0.0.1 and saves, for a phone of 390 x
// 844 pixels (touch) and a desktop window of 1280 x 800, the screen as it
// first shows vantor.html after 120 frames of its demo, and the whole page:
// OUT/vantor-390x844.png, OUT/vantor-390x844-page.png and so on, and the
// index, OUT/index-390x844.png. Headless chromium, as the browser tests use.
import {mkdir} from 'node:fs/promises';
import path from 'node:path';
import {withServedChromium} from './served-chromium.mjs';

const Screens = [
  {width: 390, height: 844, touch: true},
  {width: 1280, height: 800, touch: false},
];

async function shoot(browser, url, screen, file, waitForFrames) {
  const page = await browser.newPage();
  await page.setViewport({width: screen.width, height: screen.height, hasTouch: screen.touch,
                          isMobile: screen.touch, deviceScaleFactor: 1});
  await page.goto(url, {waitUntil: 'load', timeout: 60000});
  if (waitForFrames)
    await page.waitForFunction(() => Number(document.body.dataset.frames) >= 120, {timeout: 60000});
  await page.screenshot({path: `${file}.png`});
  if (waitForFrames)
    await page.screenshot({path: `${file}-page.png`, fullPage: true});
  await page.close();
}

async function main() {
  const [site, out] = process.argv.slice(2);
  if (!site || !out) {
    console.error('usage: node tools/page-screenshots.mjs SITE OUT');
    process.exit(2);
  }
  await mkdir(out, {recursive: true});
  await withServedChromium(site, async (browser, url) => {
    for (const screen of Screens) {
      const size = `${screen.width}x${screen.height}`;
      await shoot(browser, url + 'vantor.html', screen, path.join(out, `vantor-${size}`), true);
      await shoot(browser, url + 'index.html', screen, path.join(out, `index-${size}`), false);
    }
  });
  console.log(`The pictures are in ${out}.`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
