// shared_chromium.mjs -- one headless chromium for a run of the browser tests
//
//   node shared_chromium.mjs start FILE
//   node shared_chromium.mjs stop FILE
//
// start runs chromium as launchChromium() does, with a fresh profile, on a
// free port, in the background; FILE then holds its endpoint, process and
// profile (JSON), which the tests find through VANTOR_CHROMIUM=FILE. A
// chromium that an earlier start left in FILE is stopped first. stop closes
// it, removes its profile and FILE.
import {spawn} from 'node:child_process';
import {readFile, rm, writeFile} from 'node:fs/promises';
import path from 'node:path';
import {ChromiumPath, connectChromium, listeningChromiumArgs, newProfile} from './browser.mjs';

const StartMs = 60000;              // the longest wait for chromium to listen
const StopMs = 10000;               // and for it to end once closed

// The endpoint in the profile's DevToolsActivePort (its port, then its path),
// once chromium has written it.
async function endpointOf(profile, child) {
  const deadline = Date.now() + StartMs;
  for (;;) {
    const lines = await readFile(path.join(profile, 'DevToolsActivePort'), 'utf8').then((t) => t.split('\n'), () => []);
    if (lines.length >= 2 && lines[1].startsWith('/'))
      return `ws://127.0.0.1:${lines[0]}${lines[1]}`;
    if (child.exitCode !== null || child.signalCode !== null)
      throw new Error(`chromium ended before it listened (${child.exitCode ?? child.signalCode})`);
    if (Date.now() > deadline)
      throw new Error(`chromium did not listen within ${StartMs / 1000} s`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

function running(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// Chromium and its processes ended: closed, and killed if it has not ended
// within StopMs (or did not answer), so that its profile can go.
async function stop(file) {
  let shared;
  try {
    shared = JSON.parse(await readFile(file, 'utf8'));
  } catch {
    return;                         // none running
  }
  try {
    const browser = await connectChromium(shared.endpoint);
    await browser.close();
  } catch {
    // it answers no more: killed below
  }
  const deadline = Date.now() + StopMs;
  while (running(shared.pid) && Date.now() < deadline)
    await new Promise((done) => setTimeout(done, 50));
  try {
    process.kill(-shared.pid, 'SIGKILL');
  } catch {
    // its process group is gone
  }
  await rm(shared.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
  await rm(file, {force: true});
}

async function start(file) {
  await stop(file);
  const profile = await newProfile();
  const child = spawn(ChromiumPath, listeningChromiumArgs(profile), {detached: true, stdio: 'ignore'});
  try {
    const endpoint = await endpointOf(profile, child);
    await writeFile(file, JSON.stringify({endpoint, pid: child.pid, profile}) + '\n');
  } catch (error) {
    child.kill('SIGKILL');
    await rm(profile, {recursive: true, force: true});
    throw error;
  }
  child.unref();
}

const [command, file] = process.argv.slice(2);
const commands = {start, stop};
if (!commands[command] || !file) {
  console.error('usage: shared_chromium.mjs start|stop FILE');
  process.exit(2);
}
commands[command](path.resolve(file)).catch((error) => {
  console.error(`shared_chromium.mjs ${command}: ${error.message}`);
  process.exit(1);
});
