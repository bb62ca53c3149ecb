// browser.mjs -- Debian's chromium, headless, driven by puppeteer-core
//
// Each launch gets a fresh profile folder, removed again on close. WebGL runs
// on chromium's software rasteriser. openChromium() rather gives a browser
// context of its own in the chromium that a run of the tests shares
// (shared_chromium.mjs), where VANTOR_CHROMIUM names its endpoint's file. No browser is ever downloaded: the one
// used is the system's, /usr/bin/chromium unless CHROMIUM names another.
// puppeteer-core comes from the folder where npm ci installed the lockfile:
// VANTOR_NPM_FOLDER (the tests' and the benchmark's, in their build folders),
// else this folder.
import {mkdtemp, readFile, rm} from 'node:fs/promises';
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

const Viewport = {width: 1400, height: 1200};

// Left alone by the driver: a service worker it attaches to holds up its
// registration's updates while it runs.
const targetFilter = (target) => target.type() !== 'service_worker';

function chromiumArgs(profile) {
  const args = [...Flags, `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');      // chromium's sandbox refuses to run as root
  return args;
}

export function newProfile() {
  return mkdtemp(path.join(os.tmpdir(), 'vantor-chromium-'));
}

// The whole command line after the program that launchChromium() runs, the
// driver's own flags among them, for a chromium that listens on a free port
// and writes it into the profile's DevToolsActivePort.
export function listeningChromiumArgs(profile) {
  return [...puppeteer.defaultArgs({headless: true, args: chromiumArgs(profile)}), '--remote-debugging-port=0'];
}

// Resolves to {browser, close()}; close() also removes the profile folder.
export async function launchChromium() {
  const profile = await newProfile();
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: ChromiumPath,
      headless: true,
      args: chromiumArgs(profile),
      targetFilter,
      defaultViewport: Viewport,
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

// The driver connected to a listening chromium: endpoint is its browser's
// DevTools address.
export function connectChromium(endpoint) {
  return puppeteer.connect({browserWSEndpoint: endpoint, targetFilter, defaultViewport: Viewport});
}

// Resolves to {browser, close()} as launchChromium() does, browser being a
// browser context of its own (a window, its own storage and cache) in the
// shared chromium when VANTOR_CHROMIUM names its file, else a chromium of
// its own; close() closes the context and leaves that chromium running.
export async function openChromium() {
  const file = process.env.VANTOR_CHROMIUM;
  if (!file)
    return launchChromium();
  const {endpoint} = JSON.parse(await readFile(file, 'utf8'));
  const shared = await connectChromium(endpoint);
  let context;
  try {
    context = await shared.createBrowserContext();
  } catch (error) {
    await shared.disconnect();
    throw error;
  }
  const close = async () => {
    await context.close().catch(() => {});
    await shared.disconnect().catch(() => {});
  };
  return {browser: context, close};
}
