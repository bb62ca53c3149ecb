// browser.mjs -- Debian's chromium, headless, driven by puppeteer-core
//
// Each launch gets a fresh profile folder, removed again on close. WebGL runs
// on chromium's software rasteriser. No browser is ever downloaded: the one
// used is the system's, /usr/bin/chromium unless CHROMIUM names another.
// puppeteer-core comes from the folder where npm ci installed the lockfile:
// VANTOR_NPM_FOLDER (the tests' and the benchmark's, in their build folders),
// else this folder.
import {mkdtemp, rm} from 'node:fs/promises';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const npmFolder = process.env.VANTOR_NPM_FOLDER || path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.resolve(npmFolder, 'package.json'))('puppeteer-core');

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
      // Left alone by the driver: a service worker it attaches to holds up
      // its registration's updates while it runs.
      targetFilter: (target) => target.type() !== 'service_worker',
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
