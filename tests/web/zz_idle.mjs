// CPU of chromium with one page live for 10 s, for a set of extra flags
import {createRequire} from 'node:module';
import {readdirSync, readFileSync} from 'node:fs';
import {startServer} from '../../tools/static-server.mjs';
const puppeteer = createRequire(process.env.VANTOR_NPM_FOLDER + '/package.json')('puppeteer-core');
const extra = (process.env.FLAGS || '').split(' ').filter(Boolean);
const hz = 100;
function perType(root) {
  const kids = {}; const cpu = {}; const type = {};
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try { const r = readFileSync(`/proc/${d}/stat`, 'latin1').split(') ')[1].split(' ');
      (kids[r[1]] ||= []).push(d); cpu[d] = Number(r[11]) + Number(r[12]);
      const m = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${d}/cmdline`, 'latin1')); type[d] = m ? m[1] + (/--utility-sub-type=([a-z.]+)/.exec(readFileSync(`/proc/${d}/cmdline`, 'latin1'))?.[1] || '') : 'main'; } catch {}
  }
  const out = {}; const todo = [String(root)];
  while (todo.length) { const p = todo.pop(); for (const c of kids[p] || []) { out[type[c]] = (out[type[c]] || 0) + cpu[c] / hz; todo.push(c); } }
  return out;
}
function treeCpu(root) {
  const kids = {}; const cpu = {};
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try { const r = readFileSync(`/proc/${d}/stat`, 'latin1').split(') ')[1].split(' ');
      (kids[r[1]] ||= []).push(d); cpu[d] = Number(r[11]) + Number(r[12]); } catch {}
  }
  let sum = 0; const todo = [String(root)];
  while (todo.length) { const p = todo.pop(); for (const c of kids[p] || []) { sum += cpu[c]; todo.push(c); } }
  return sum / hz;
}
const server = await startServer(process.argv[2]);
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
  args: ['--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic', (process.env.WIN ? '--window-size=' + process.env.WIN : '--window-size=1400,1200'), '--no-sandbox', `--user-data-dir=/tmp/zzprof${Date.now()}`, ...extra],
  defaultViewport: process.env.WIN ? {width: Number(process.env.WIN.split(',')[0]), height: Number(process.env.WIN.split(',')[1])} : {width: 1400, height: 1200}});
const page = await browser.newPage();
await page.goto(server.url + (process.env.PAGE || 'vantor-manual.html'), {waitUntil: 'load'});
await new Promise((d) => setTimeout(d, 3000));
const pid = process.pid;
const t0 = perType(pid); const c0 = treeCpu(pid); const f0 = await page.evaluate(() => Number(document.body.dataset.frames));
await new Promise((d) => setTimeout(d, 10000));
const c1 = treeCpu(pid); const t1 = perType(pid); for (const k of Object.keys(t1)) console.log(k, (t1[k] - (t0[k] || 0)).toFixed(1)); const f1 = await page.evaluate(() => Number(document.body.dataset.frames));
console.log(`flags "${extra.join(' ')}": ${(c1 - c0).toFixed(1)} CPU-s in 10 s, ${f1 - f0} frames`);
await browser.close(); await server.close();
