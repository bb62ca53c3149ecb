import {cp, appendFile} from 'node:fs/promises';
import {execFile} from 'node:child_process';
import {promisify} from 'node:util';
import path from 'node:path';
import {launchChromium as launch0} from './browser.mjs';
import {createRequire} from 'node:module';
const puppeteer = createRequire(process.env.VANTOR_NPM_FOLDER + '/package.json')('puppeteer-core');
async function launchChromium() { if (!process.env.NOFILTER) return launch0(); const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox','--enable-unsafe-swiftshader', '--user-data-dir=/tmp/zzprof'+Date.now()]}); return {browser, close: () => browser.close()}; }
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
function startServer(root) {
  const server = createServer(async (req, res) => {
    const p = new URL(req.url, 'http://x').pathname;
    log('GET', p.slice(0, 60));
    try { const body = await readFile(path.join(root, p === '/' ? 'index.html' : p));
      const ct = p.endsWith('.js') ? 'text/javascript' : p.endsWith('.html') ? 'text/html' : p.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream';
      res.writeHead(200, {'Content-Type': ct, 'Cache-Control': 'no-store', 'Content-Length': body.length}); res.end(body); log('sent', p.slice(0,60)); }
    catch { res.writeHead(404).end(); }
  });
  server.on('connection', (s) => { log('connection'); s.on('close', () => log('conn closed')); });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r({url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((d) => { server.closeAllConnections?.(); server.close(d); })})));
}
const T0 = Date.now();
const log = (...a) => console.log(((Date.now() - T0) / 1000).toFixed(2), ...a);
const site = '/tmp/zzsite';
await promisify(execFile)('rm', ['-rf', site]);
await cp(process.argv[2], site, {recursive: true});
const server = await startServer(site, 0, 'no-store');
const {browser, close} = await launchChromium();
const page = await browser.newPage();
const cdp = await page.createCDPSession();
await cdp.send('ServiceWorker.enable');
cdp.on('ServiceWorker.workerVersionUpdated', (e) => e.versions.forEach((v) => log('version', v.versionId, v.status, v.runningStatus, v.controlledClients?.length)));
const url = server.url + (process.env.FIRST || 'vantor-manual.html');
if (process.env.BLOCK) { await page.setRequestInterception(true); page.on('request', (r) => (r.url().includes(process.env.BLOCK) ? r.abort() : r.continue())); }
await page.goto(url, {waitUntil: 'load'});
log('loaded');
await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 60000});
log('controlled');
if (process.env.HIDE) { const blank = await browser.newPage(); await blank.bringToFront(); log('hidden', await page.evaluate(() => document.visibilityState)); }
await new Promise((d) => setTimeout(d, Number(process.env.PRE || 2000)));
if (process.env.STOP0) { await cdp.send('ServiceWorker.stopAllWorkers'); log('stopped at once'); }
await appendFile(path.join(site, 'page.css'), '/* next */\n');
const web = path.resolve('../../web') + '/';
await promisify(execFile)('cmake', [`-DSITE=${site}`, `-DTEMPLATE=${web}sw.js.in`, '-P', `${web}service_worker.cmake`]);
log('rebuilt');
if (!process.env.NORELOAD) await page.reload({waitUntil: 'load'});
log('reloaded');
if (process.env.STOP) { await cdp.send('ServiceWorker.stopAllWorkers'); log('stopped all'); }
if (process.env.CDPUPDATE) { await cdp.send('ServiceWorker.updateRegistration', {scopeURL: server.url}); log('cdp update sent'); await page.waitForFunction(() => caches.keys().then((k) => k.length === 2), {timeout: 90000, polling: 100}); }
else await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
log('update resolved');
await close(); await server.close();
