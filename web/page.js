// page.js -- the page around the program: keys, buttons, console, the address
//
// The program (vantor.js or vantor-manual.js, named by the body's data-program)
// starts as on the desktop and returns from main; from then on the timeline
// (timeline.js, with its controls in player.js) runs the frame cycle, one
// frame (_WebFrame) per animation frame, and hands each key to the program's
// Keyboard (_WebKey) between frames, recording it. Everything the program
// prints arrives through Module.consoleWrite (console_out.js), goes through
// the timeline's record and into the panel of console.js. Esc ends the program
// with exit(0), which arrives here as Module.quit: the cycle stops for good.
//
// The address may script a run as vantor-replay does, or replay a recorded
// session (links.js): key=N:C delivers C after exactly N frames (one
// character, or esc), frames=N stops the cycle after frame N. Without frames
// the page goes on live after the last scripted key. The body's data-state
// tells where the page is: loading, refused, scripted, live, paused, stopped
// (after frames=N, or at a link's frame), jumping (a long jump under way),
// ended (Esc) or failed. Until the first frame is on the screen the page
// shows the picture alone, and its state is loading.
//
// The page's modules share nothing through globals. For scripts outside
// them (another page that embeds this one, a test), window.Vantor holds the
// player once it runs and the links' functions; event kinds that such a
// script put into window.Vantor.eventKinds before the page loaded are added
// to eventKinds (links.js) before the address is read.
import {colours} from './colours.js';
import {makeConsole} from './console.js';
import {attachDrag, camera} from './drag.js';
import {eventKinds, parseAddress, parseEvents, withKeyCodes, writeAddress, writeEvents} from './links.js';
import {createPlayer} from './player.js';
import {MoveRoles, keyOf, openProgram} from './program.js';
import {attachShare} from './share.js';

const MaxConsoleLines = 20000;    // the panel keeps the newest this many complete lines

const body = document.body;
const program = body.dataset.program;
const canvas = document.getElementById('canvas');
const overlay = document.getElementById('overlay');
const statusLine = document.getElementById('status');
const panel = document.getElementById('console');
const consoleNote = document.getElementById('console-note');
const focusNote = document.getElementById('focus-note');
const saveButton = document.getElementById('console-save');
const buttons = [];

// The program's key table, read from it once it has loaded: {code, typed, words}.
const Commands = [];
const CommandCodes = new Set();
let escKey = null;                // the key of Esc, from the program

function readKeyTable(calls) {
  for (const command of calls.keyTable()) {
    Commands.push(command);
    CommandCodes.add(command.code);
  }
  escKey = keyOf('esc');
}

// The page's state; the body says it once the page is shown (showPage).
let pageState = 'loading';
const pageShown = () => !body.classList.contains('picture-first');

// The buttons work when keys do: after the address's script, before Esc.
function setState(state, inputAllowed = false) {
  // A cycle that stops shows its console text at once, not at the next update.
  if (state !== 'live' && state !== 'scripted')
    programConsole.update();
  if (pageState === 'ended' && state !== 'ended')
    resumeAfterEnd();
  pageState = state;
  if (pageShown())
    body.dataset.state = state;
  for (const button of buttons)
    button.disabled = !inputAllowed;
}

// The page around the picture, hidden until the first frame is drawn (the
// body's class picture-first): shown with the state it has reached, the
// key buttons made once the program's keys are known (the player's state
// then says whether they work).
function showPage() {
  if (pageShown())
    return;
  document.removeEventListener('visibilitychange', showPage);
  body.classList.remove('picture-first');
  if (programCalls)
    makeButtons(programCalls);
  if (player)
    player.showControls();
  body.dataset.state = pageState;
}

// At the animation frame after the first one, once the first frame's picture
// is on the screen; at once where the page is not in view, and so runs no
// animation frames.
function showPageAfterFirstFrame() {
  if (document.hidden) {
    showPage();
    return;
  }
  requestAnimationFrame(() => requestAnimationFrame(showPage));
  document.addEventListener('visibilitychange', showPage, {once: true});
}

function showStatus(text, isError) {
  statusLine.textContent = text;
  statusLine.classList.toggle('error', Boolean(isError));
}

// ---- console ----

const programConsole = makeConsole(panel, consoleNote, MaxConsoleLines);

function saveConsole() {
  const blob = new Blob([programConsole.text()], {type: 'text/plain'});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = `${program}-console.txt`;
  document.body.appendChild(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(link.href);
}

// ---- the frame cycle: the timeline's ----

let script = null;                // the parsed address
let programCalls = null;          // the program's calls, once it has loaded
let player = null;
let started = false;              // main has returned: the program runs
const startBytes = [];            // what main printed, for the timeline's record

// A run of the program's output: through the timeline once it runs.
function programBytes(bytes) {
  if (player) {
    player.printBytes(bytes);
  } else {
    for (const byte of bytes)
      startBytes.push(byte);
    programConsole.write(bytes);
  }
}

function refuse(error) {
  const line = `${program}.html: ${error}; the program has not started.`;
  showPage();
  setState('refused');
  showStatus(line, true);
  console.error(line);
}

// The program is loaded: main runs, then the timeline.
function startCycle() {
  canvas.focus();                 // before the controls are built: focusing lays the page out
  const calls = openProgram(window.Module);
  programCalls = calls;
  readKeyTable(calls);
  script.keys = withKeyCodes(script.keys);
  colours.read(calls);
  if (script.palette !== null && !colours.choose(script.palette, calls)) {
    refuse(`palette=${script.palette}: no such palette (${colours.list()})`);
    return;
  }
  const made = createPlayer(calls, {
    print: programConsole.write,
    resetConsole: programConsole.reset,
    setState,
    showMessage: showStatus,
    canvas,
    panelLines: MaxConsoleLines,
    startBytes,
    program,
  }, script);
  if (made.error) {
    refuse(made.error);
    return;
  }
  player = made;
  attachShare(calls, player, {program, showMessage: showStatus});
  outside.player = player;        // for scripts outside the page: its timeline, input of other events
  if (script.view)
    camera.set(script.view.yaw, script.view.pitch);
  attachDrag(canvas, calls, () => {
    if (!player.timeline.playing && !player.timeline.ended)
      calls.redraw();
  }, () => body.dataset.gif !== 'writing' && body.dataset.video !== 'writing' && !player.timeline.jumping);
  started = true;
  player.start();
  showPageAfterFirstFrame();
}

// exit() of the program; also called once as main returns, before the start.
function onQuit(status, toThrow) {
  if (started) {
    setState('ended');
    programConsole.finish();
    overlay.textContent = 'The program has ended (Esc). Undo takes the ending back; a reload starts it again.';
    overlay.hidden = false;
    showStatus(`The program ended with status ${status}.`);
  }
  throw toThrow;
}

// Undo took the ending back: the program runs again from before Esc.
function resumeAfterEnd() {
  overlay.hidden = true;
  overlay.textContent = '';
  showStatus('Undo took the ending back: the program runs from before Esc.');
}

function onAbort(what) {
  if (player)
    player.timeline.pause();
  showPage();
  setState('failed');
  programConsole.finish();
  showStatus(`The program stopped: ${what}`, true);
}

// ---- keyboard and buttons ----

// The code of a command key, or null: every other key stays the browser's.
function commandCode(event) {
  if (event.ctrlKey || event.altKey || event.metaKey)
    return null;
  const code = event.key === 'Escape' ? escKey
             : event.key.length === 1 ? event.key.charCodeAt(0) : null;
  return CommandCodes.has(code) ? code : null;
}

function onKeyDown(event) {
  const code = commandCode(event);
  if (code === null)
    return;
  event.preventDefault();
  if (player)
    player.input(code);
}

function sendKey(code) {
  if (player)
    player.input(code);
  if (pageState !== 'ended')
    canvas.focus();
}

// The Esc button asks first; the Esc key ends the program at once.
const escConfirm = document.getElementById('esc-confirm');

function askEsc() {
  escConfirm.hidden = false;
  document.getElementById('esc-no').focus();
}

function answerEsc(end) {
  escConfirm.hidden = true;
  if (end)
    sendKey(escKey);
  else
    canvas.focus();
}

document.getElementById('esc-yes').addEventListener('click', () => answerEsc(true));
document.getElementById('esc-no').addEventListener('click', () => answerEsc(false));

// One key's button: its key, for a move key the notation it plays, its words.
function makeButton(code, typed, words, notation) {
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.key = typed;
  button.disabled = true;
  const label = document.createElement('kbd');
  label.textContent = typed;
  button.append(label, ' ');
  if (notation) {
    const move = document.createElement('b');
    move.className = 'notation';
    move.textContent = notation;
    button.append(move, ' ');
  }
  const text = document.createElement('span');
  text.textContent = words;
  button.append(text);
  button.addEventListener('click', () => (code === escKey ? askEsc() : sendKey(code)));
  buttons.push(button);
  return button;
}

// The five move keys in the pad under the picture, each with its notation;
// the other keys in the section below.
function makeButtons(calls) {
  const moveCodes = new Set(MoveRoles.map(keyOf));
  const pad = document.getElementById('move-pad');
  const box = document.getElementById('buttons');
  for (const {code, typed, words} of Commands) {
    if (moveCodes.has(code))
      pad.appendChild(makeButton(code, typed, words, calls.notation([code])));
    else
      box.appendChild(makeButton(code, typed, words, null));
  }
}

// ---- start ----

// The program's WebAssembly, compiled: the page's head started that as the
// page began to parse (window.vantorWasm); where it could not, fetched here.
function compiledProgram() {
  return Promise.resolve(window.vantorWasm).then((compiled) => compiled ||
    fetch(`${program}.wasm`)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
      .then((bytes) => WebAssembly.compile(bytes)));
}

// The runtime's way in for a module compiled elsewhere: it waits for receive.
function instantiateProgram(imports, receive) {
  compiledProgram().then(
    (compiled) => WebAssembly.instantiate(compiled, imports)
      .then((instance) => receive(instance, compiled))
      .catch((error) => onAbort(String(error))),
    () => onAbort(`${program}.wasm did not load`));
  return {};
}

function loadProgram() {
  window.Module = {
    instantiateWasm: instantiateProgram,
    canvas,
    consoleWrite: programBytes,
    // The runtime's notes on its GL emulation are not the user's business.
    printErr: (text) => {
      if (!/^WARNING: using emscripten GL/.test(text))
        console.warn(text);
    },
    noInitialRun: true,           // main runs once the address's moves have been read
    postRun: [startCycle],
    quit: onQuit,
    onAbort,
  };
  const tag = document.createElement('script');
  tag.src = `${program}.js`;
  tag.onerror = () => onAbort(`${program}.js did not load`);
  document.body.appendChild(tag);
}

// The hint speaks of clicking, or on a touch screen of tapping.
const coarsePointer = matchMedia('(pointer: coarse)');
function updateFocusNote() {
  focusNote.textContent = coarsePointer.matches
    ? 'Tap the buttons to send the keys; with a keyboard, tap the picture first: the keys work while it has the focus.'
    : 'Click the picture to give it the keyboard: the keys work while it has the focus; the buttons send the same keys.';
}
coarsePointer.addEventListener('change', updateFocusNote);

updateFocusNote();
saveButton.addEventListener('click', saveConsole);
canvas.addEventListener('keydown', onKeyDown);
canvas.addEventListener('pointerdown', () => canvas.focus());

// The page's handle for scripts outside its modules; their event kinds first.
const outside = window.Vantor || {};
window.Vantor = outside;
Object.assign(eventKinds, outside.eventKinds);
Object.assign(outside, {eventKinds, links: {parseAddress, writeAddress, writeEvents, parseEvents}});

script = parseAddress(window.location.search, Number(body.dataset.maxFrames));
if (script.error)
  refuse(script.error);
else
  loadProgram();
