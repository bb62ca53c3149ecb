// harness.mjs -- what the browser tests share: failures, the command line,
// a scenario's run (the site served, a fresh chromium), PNG pixels, axe-core
//
// A test file calls runScenario(Scenarios, name) with its table of scenarios;
// each scenario gets run = {scenario, site, replay, work, server, browser}.
import {mkdir, rm} from 'node:fs/promises';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchChromium} from './browser.mjs';
import {startServer} from '../../tools/static-server.mjs';

export class Failure extends Error {}

export function check(condition, message) {
  if (!condition)
    throw new Failure(message);
}

function options(file, args) {
  const [scenario, ...rest] = args;
  const named = {};
  for (let i = 0; i + 1 < rest.length; i += 2)
    named[rest[i].replace(/^--/, '')] = rest[i + 1];
  for (const name of ['site', 'replay', 'work'])
    check(named[name], `usage: ${file} SCENARIO --site DIR --replay PATH --work DIR (no --${name})`);
  return {scenario, ...named};
}

// Runs the scenario the command line names; prepare(run), when given, may
// change run.site before it is served. Exits with status 1 on a failure.
export function runScenario(file, scenarios, prepare = null) {
  async function main() {
    const run = options(file, process.argv.slice(2));
    const scenario = scenarios[run.scenario];
    check(scenario, `unknown scenario ${run.scenario}; one of ${Object.keys(scenarios).join(', ')}`);
    run.work = path.resolve(run.work);
    await rm(run.work, {recursive: true, force: true});
    await mkdir(run.work, {recursive: true});
    if (prepare)
      await prepare(run);
    run.server = await startServer(run.site);
    try {
      const chromium = await launchChromium();
      run.browser = chromium.browser;
      try {
        await scenario(run);
      } finally {
        await chromium.close();
      }
    } finally {
      await run.server.close().catch(() => {});
    }
    console.log(`${run.scenario}: passed`);
  }
  main().catch((error) => {
    console.error(error instanceof Failure ? `FAIL: ${error.message}` : error);
    process.exit(1);
  });
}

// A PNG's pixels as the browser decodes them, with no colour conversion:
// {width, height, rgba}.
export async function decodePng(page, png) {
  const {width, height, rgba} = await page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000)
      binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return {width: bitmap.width, height: bitmap.height, rgba: btoa(binary)};
  }, png.toString('base64'));
  return {width, height, rgba: Buffer.from(rgba, 'base64')};
}

// Each colour of palette {name: [r, g, b]}'s share of a picture's pixels
// (stride 3 for RGB, 4 for RGBA); pixels farther than 12 from every colour
// of it count as "other".
export function colourShareOf(pixels, stride, palette) {
  const counts = {other: 0};
  for (const name of Object.keys(palette))
    counts[name] = 0;
  for (let i = 0; i < pixels.length; i += stride) {
    let found = 'other';
    for (const [name, [r, g, b]] of Object.entries(palette)) {
      if (Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) + Math.abs(pixels[i + 2] - b) <= 12) {
        found = name;
        break;
      }
    }
    counts[found]++;
  }
  const shares = {};
  for (const [name, count] of Object.entries(counts))
    shares[name] = count / (pixels.length / stride);
  return shares;
}

// axe-core from the lockfile, where the browser driver is installed.
const AxeScript = createRequire(path.resolve(process.env.VANTOR_NPM_FOLDER ||
  path.dirname(fileURLToPath(import.meta.url)), 'package.json')).resolve('axe-core/axe.min.js');

// What axe-core's default rules find wrong in the page, one line each.
export async function axeViolations(page) {
  await page.addScriptTag({path: AxeScript});
  return page.evaluate(async () =>
    (await window.axe.run(document, {resultTypes: ['violations']})).violations
      .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
}
