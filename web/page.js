// page.js -- the page around the program: frame cycle, keys, buttons, console, URL script
//
// The program (vantor.js or vantor-manual.js, named by the body's data-program)
// starts as on the desktop and returns from main; from then on this page runs
// its frame cycle, one frame (_WebFrame) per animation frame, and hands each key
// to the program's Keyboard (_WebKey) between frames. Everything the program
// prints arrives byte by byte through Module.stdout. Esc ends the program with
// exit(0), which arrives here as Module.quit: the cycle stops for good.
//
// The URL may script a run as vantor-replay does: key=N:C delivers C after
// exactly N frames (one character, or esc), frames=N stops the cycle after
// frame N. Without frames the page goes on live after the last scripted key.
// The body's data-state tells where the page is: loading, refused, scripted,
// live, stopped (after frames=N), ended (Esc) or failed.
'use strict';

(() => {
  const MaxConsoleLines = 20000;    // the panel keeps the newest this many complete lines
  const EscCode = 27;

  const body = document.body;
  const program = body.dataset.program;
  const canvas = document.getElementById('canvas');
  const overlay = document.getElementById('overlay');
  const statusLine = document.getElementById('status');
  const panel = document.getElementById('console');
  const consoleNote = document.getElementById('console-note');
  const saveButton = document.getElementById('console-save');
  const buttons = [];
  // The largest frame count, the program's own, which the build puts in the page.
  const MaxFrames = Number(body.dataset.maxFrames);

  // The program's key table, read from it once it has loaded: {code, typed, words}.
  const Commands = [];
  const CommandCodes = new Set();

  function readKeyTable() {
    for (let i = 0; i < Module._WebKeyCount(); i++) {
      const command = {
        code: Module._WebKeyCode(i),
        typed: Module.UTF8ToString(Module._WebKeyTyped(i)),
        words: Module.UTF8ToString(Module._WebKeyWords(i)),
      };
      Commands.push(command);
      CommandCodes.add(command.code);
    }
  }

  function setState(state) {
    body.dataset.state = state;
    const live = state === 'live';
    for (const button of buttons)
      button.disabled = !live;
  }

  function showStatus(text, isError) {
    statusLine.textContent = text;
    statusLine.classList.toggle('error', Boolean(isError));
  }

  // ---- console ----
  // Complete lines go into the panel once per animation frame, in a block of
  // their own, so that the browser lays out only what is new; the open line
  // (the text after the last newline) has the last block. The oldest complete
  // lines go once more than MaxConsoleLines are kept. Each complete line also
  // goes to the developer console as it comes.

  const openBlock = document.createElement('div');
  panel.appendChild(openBlock);
  const chunks = [];                // {block, lines}: complete lines, oldest first
  let keptLines = 0;                // complete lines in the panel
  let droppedLines = 0;
  let pendingLines = [];            // complete since the last update of the panel
  let openBytes = [];               // the line being printed
  let openShown = '';               // what the open block shows of it
  let consoleQueued = false;

  function printByte(byte) {
    if (byte === 10) {
      const line = String.fromCharCode.apply(null, openBytes);
      openBytes = [];
      pendingLines.push(line);
      console.log(line);
    } else {
      openBytes.push(byte);
    }
    if (!consoleQueued) {
      consoleQueued = true;
      requestAnimationFrame(updateConsole);
    }
  }

  // Whole blocks first, then the front of the oldest one up to a newline.
  function dropOldLines() {
    let excess = keptLines - MaxConsoleLines;
    if (excess <= 0)
      return;
    keptLines -= excess;
    droppedLines += excess;
    while (excess >= chunks[0].lines) {
      excess -= chunks[0].lines;
      chunks.shift().block.remove();
    }
    if (excess > 0) {
      const chunk = chunks[0];
      const text = chunk.block.firstChild;
      let end = -1;
      for (let i = 0; i < excess; i++)
        end = text.data.indexOf('\n', end + 1);
      text.deleteData(0, end + 1);
      chunk.lines -= excess;
    }
  }

  function updateConsoleNote() {
    consoleNote.textContent = `Keeps the newest ${MaxConsoleLines.toLocaleString('en')} lines; ` +
      `${droppedLines.toLocaleString('en')} older lines dropped.`;
  }

  // The panel follows the newest line unless it was scrolled away from it.
  function updateConsole() {
    consoleQueued = false;
    const open = String.fromCharCode.apply(null, openBytes);
    if (pendingLines.length === 0 && open === openShown)
      return;
    const following = panel.scrollTop + panel.clientHeight >= panel.scrollHeight - 4;
    if (pendingLines.length > 0) {
      const block = document.createElement('div');
      block.textContent = pendingLines.join('\n') + '\n';
      panel.insertBefore(block, openBlock);
      chunks.push({block, lines: pendingLines.length});
      keptLines += pendingLines.length;
      pendingLines = [];
      dropOldLines();
      updateConsoleNote();
    }
    if (open !== openShown) {
      openBlock.textContent = open;
      openShown = open;
    }
    if (following)
      panel.scrollTop = panel.scrollHeight;
  }

  // The program's last words: the panel at once, the open line to devtools.
  function finishConsole() {
    updateConsole();
    if (openBytes.length > 0)
      console.log(String.fromCharCode.apply(null, openBytes));
  }

  function saveConsole() {
    updateConsole();
    const blob = new Blob([panel.textContent], {type: 'text/plain'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = `${program}-console.txt`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    URL.revokeObjectURL(link.href);
  }

  // ---- the URL script ----

  // Digits only, at most MaxFrames; null otherwise.
  function parseCount(text) {
    if (!/^[0-9]+$/.test(text) || Number(text) > MaxFrames)
      return null;
    return Number(text);
  }

  // {frames, keys: [{after, code}]} by frame, or {error}.
  function parseScript(search) {
    const range = `not a whole number from 0 to ${MaxFrames}`;
    let frames = null;
    const keys = [];
    for (const [name, value] of new URLSearchParams(search)) {
      if (name === 'frames') {
        if (frames !== null)
          return {error: `frames=${value}: frames given more than once`};
        frames = parseCount(value);
        if (frames === null)
          return {error: `frames=${value}: ${range}`};
      } else if (name === 'key') {
        const colon = value.indexOf(':');
        if (colon < 0)
          return {error: `key=${value}: expected N:C`};
        const frame = value.slice(0, colon);
        const key = value.slice(colon + 1);
        const after = parseCount(frame);
        if (after === null)
          return {error: `key=${value}: frame '${frame}' is ${range}`};
        let code = null;
        if (key === 'esc')
          code = EscCode;
        else if (key.length === 1 && key.charCodeAt(0) < 256)
          code = key.charCodeAt(0);
        if (code === null)
          return {error: `key=${value}: unknown key '${key}' (one character or esc)`};
        keys.push({after, code, text: value});
      } else {
        return {error: `unknown parameter '${name}' (only key=N:C and frames=N)`};
      }
    }
    for (const key of keys) {
      if (frames !== null && key.after > frames)
        return {error: `key=${key.text}: frame ${key.after} is beyond frames=${frames}`};
    }
    keys.sort((a, b) => a.after - b.after);     // stable: same frame in the order given
    return {frames, keys};
  }

  // ---- the frame cycle ----

  let script = null;
  let nextKey = 0;
  let framesRun = 0;
  let frameRequest = 0;
  let started = false;              // main has returned: the program runs

  function isExit(e) {
    return e !== null && typeof e === 'object' && e.name === 'ExitStatus';
  }

  // False when the key ended the program.
  function deliverKey(code) {
    try {
      Module._WebKey(code);
      return true;
    } catch (e) {
      if (isExit(e))
        return false;
      throw e;
    }
  }

  function deliverDueKeys() {
    while (nextKey < script.keys.length && script.keys[nextKey].after === framesRun) {
      if (!deliverKey(script.keys[nextKey++].code))
        return false;
    }
    return true;
  }

  function runFrame() {
    Module._WebFrame();
    framesRun++;
    body.dataset.frames = String(framesRun);
    if (framesRun === 1)
      body.dataset.firstFrameMs = performance.now().toFixed(1);
  }

  function stopScript() {
    setState('stopped');
    finishConsole();
    showStatus(`The script has run its ${script.frames} frames; the picture stays. ` +
               'Reload the page to run it again.');
  }

  function tick() {
    frameRequest = 0;
    if (!deliverDueKeys())
      return;
    if (body.dataset.state === 'scripted' && script.frames === null && nextKey === script.keys.length)
      goLive();
    runFrame();
    if (framesRun === script.frames) {
      if (deliverDueKeys())
        stopScript();
      return;
    }
    frameRequest = requestAnimationFrame(tick);
  }

  function goLive() {
    setState('live');
    showStatus('');
  }

  function startCycle() {
    readKeyTable();
    makeButtons();
    started = true;
    canvas.focus();
    if (script.keys.length > 0 || script.frames !== null) {
      setState('scripted');
      const keys = `${script.keys.length} key${script.keys.length === 1 ? '' : 's'} from the address`;
      showStatus(script.frames === null
        ? `Running ${keys}; the keys and buttons work after the last one.`
        : `Running ${keys} over ${script.frames} frames; then the cycle stops.`);
    } else {
      goLive();
    }
    if (script.frames === 0) {
      if (deliverDueKeys())
        stopScript();
      return;
    }
    frameRequest = requestAnimationFrame(tick);
  }

  // exit() of the program; also called once as main returns, before the start.
  function onQuit(status, toThrow) {
    if (started) {
      cancelAnimationFrame(frameRequest);
      setState('ended');
      finishConsole();
      overlay.textContent = 'The program has ended (Esc). Reload the page to start it again.';
      overlay.hidden = false;
      showStatus(`The program ended with status ${status}.`);
    }
    throw toThrow;
  }

  function onAbort(what) {
    cancelAnimationFrame(frameRequest);
    setState('failed');
    finishConsole();
    showStatus(`The program stopped: ${what}`, true);
  }

  // ---- keyboard and buttons ----

  // The code of a command key, or null: every other key stays the browser's.
  function commandCode(event) {
    if (event.ctrlKey || event.altKey || event.metaKey)
      return null;
    const code = event.key === 'Escape' ? EscCode
               : event.key.length === 1 ? event.key.charCodeAt(0) : null;
    return CommandCodes.has(code) ? code : null;
  }

  function onKeyDown(event) {
    const code = commandCode(event);
    if (code === null)
      return;
    event.preventDefault();
    if (body.dataset.state === 'live')
      deliverKey(code);
  }

  function makeButtons() {
    const box = document.getElementById('buttons');
    for (const {code, typed, words} of Commands) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = typed;
      button.disabled = true;
      const label = document.createElement('kbd');
      label.textContent = typed;
      button.append(label, ' ' + words);
      button.addEventListener('click', () => {
        if (body.dataset.state === 'live')
          deliverKey(code);
        if (body.dataset.state === 'live')
          canvas.focus();
      });
      box.appendChild(button);
      buttons.push(button);
    }
  }

  // ---- start ----

  function loadProgram() {
    window.Module = {
      canvas,
      stdout: printByte,
      printErr: (text) => console.warn(text),
      postRun: [startCycle],
      quit: onQuit,
      onAbort,
    };
    const tag = document.createElement('script');
    tag.src = `${program}.js`;
    tag.onerror = () => onAbort(`${program}.js did not load`);
    document.body.appendChild(tag);
  }

  updateConsoleNote();
  saveButton.addEventListener('click', saveConsole);
  canvas.addEventListener('keydown', onKeyDown);
  canvas.addEventListener('pointerdown', () => canvas.focus());

  script = parseScript(window.location.search);
  if (script.error) {
    const line = `${program}.html: ${script.error}; the program has not started.`;
    setState('refused');
    showStatus(line, true);
    console.error(line);
    return;
  }
  loadProgram();
})();
