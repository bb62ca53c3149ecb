// browser.mjs -- Debian's chromium, headless, driven by puppeteer-core
//
// Each launch gets a fresh profile folder, removed again on close. WebGL runs
// on chromium's software rasteriser. No browser is ever downloaded: the one
// used is the system's, /usr/bin/chromium unless CHROMIUM names another.
import {mkdtemp, rm} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const ChromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const Flags = [
  '--enable-unsafe-swiftshader',    // WebGL on the software rasteriser
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--window-size=1400,1200',
];

// Resolves to {browser, close()}; close() also removes the profile folder.
export async function launchChromium() {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'vantor-chromium-'));
  const args = [...Flags, `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');      // chromium's sandbox refuses to run as root
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: ChromiumPath,
      headless: true,
      args,
      defaultViewport: {width: 1400, height: 1200},
      timeout: 60000,
    });
  } catch (error) {
    await rm(profile, {recursive: true, force: true});
    throw error;
  }
  const close = async () => {
    await browser.close().catch(() => {});
    await rm(profile, {recursive: true, force: true});
  };
  return {browser, close};
}
