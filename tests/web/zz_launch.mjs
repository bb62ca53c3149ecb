import {launchChromium} from './browser.mjs';
const t0 = Date.now();
const {browser, close} = await launchChromium();
const t1 = Date.now();
const page = await browser.newPage();
await page.goto('about:blank');
await close();
console.log('launch', t1 - t0, 'ms, total', Date.now() - t0, 'ms');
