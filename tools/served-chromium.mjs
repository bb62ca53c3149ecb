// served-chromium.mjs -- a folder served on 127.0.0.1 and headless chromium
// for the page benchmarks and screenshots, both closed again however the run ends.
import {launchChromium} from '../tests/web/browser.mjs';
import {startServer} from './static-server.mjs';

// Resolves to what run(browser, url) resolves to; url is the served folder's.
export async function withServedChromium(folder, run) {
  const server = await startServer(folder);
  try {
    const chromium = await launchChromium();
    try {
      return await run(chromium.browser, server.url);
    } finally {
      await chromium.close();
    }
  } finally {
    await server.close();
  }
}
