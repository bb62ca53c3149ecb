// page.js -- the page around the program: keys, buttons, console, the address
//
// The program (vantor.js or vantor-manual.js, named by the body's data-program)
// starts as on the desktop and returns from main; from then on the timeline
// (timeline.js, with its controls in player.js) runs the frame cycle, one
// frame (_WebFrame) per animation frame, and hands each key to the program's
// Keyboard (_WebKey) between frames, recording it. Everything the program
// prints arrives byte by byte through Module.stdout. Esc ends the program with
// exit(0), which arrives here as Module.quit: the cycle stops for good.
//
// The address may script a run as vantor-replay does, or replay a recorded
// session (links.js): key=N:C delivers C after exactly N frames (one
// character, or esc), frames=N stops the cycle after frame N. Without frames
// the page goes on live after the last scripted key. The body's data-state
// tells where the page is: loading, refused, scripted, live, paused, stopped
// (after frames=N, or at a link's frame), ended (Esc) or failed.
'use strict';

(() => {
  const MaxConsoleLines = 20000;    // the panel keeps the newest this many complete lines
  const PanelBlockLines = 500;      // lines per block of the panel after a jump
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

  // The buttons work when keys do: after the address's script, before Esc.
  function setState(state, inputAllowed = false) {
    body.dataset.state = state;
    for (const button of buttons)
      button.disabled = !inputAllowed;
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

  // The panel afresh after a jump of the timeline: {lines, open, dropped}, in
  // blocks of PanelBlockLines lines, so that the browser lays out the visible ones.
  function resetConsole(text) {
    for (const chunk of chunks)
      chunk.block.remove();
    chunks.length = 0;
    pendingLines = [];
    keptLines = text.lines.length;
    droppedLines = text.dropped;
    for (let i = 0; i < text.lines.length; i += PanelBlockLines) {
      const lines = text.lines.slice(i, i + PanelBlockLines);
      const block = document.createElement('div');
      block.textContent = lines.join('\n') + '\n';
      block.style.containIntrinsicSize = `auto ${lines.length}lh`;   // its height before it is laid out
      panel.insertBefore(block, openBlock);
      chunks.push({block, lines: lines.length});
    }
    openBytes = Array.from(text.open, (c) => c.charCodeAt(0));
    openBlock.textContent = text.open;
    openShown = text.open;
    updateConsoleNote();
    panel.scrollTop = panel.scrollHeight;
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

  // ---- the frame cycle: the timeline's ----

  let script = null;                // the parsed address
  let player = null;
  let started = false;              // main has returned: the program runs
  const startBytes = [];            // what main printed, for the timeline's record

  function programByte(byte) {
    if (player) {
      player.printByte(byte);
    } else {
      startBytes.push(byte);
      printByte(byte);
    }
  }

  function refuse(error) {
    const line = `${program}.html: ${error}; the program has not started.`;
    setState('refused');
    showStatus(line, true);
    console.error(line);
  }

  // The program is loaded: main runs, then the timeline.
  function startCycle() {
    readKeyTable();
    makeButtons();
    const made = Vantor.createPlayer(Module, {
      print: printByte,
      resetConsole,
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
    Vantor.player = player;         // for other parts of the page: its timeline, input of other events
    started = true;
    canvas.focus();
    player.start();
  }

  // exit() of the program; also called once as main returns, before the start.
  function onQuit(status, toThrow) {
    if (started) {
      setState('ended');
      finishConsole();
      overlay.textContent = 'The program has ended (Esc). Reload the page to start it again.';
      overlay.hidden = false;
      showStatus(`The program ended with status ${status}.`);
    }
    throw toThrow;
  }

  function onAbort(what) {
    if (player)
      player.timeline.pause();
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
    if (player)
      player.input(code);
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
        if (player)
          player.input(code);
        if (body.dataset.state !== 'ended')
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
      stdout: programByte,
      printErr: (text) => console.warn(text),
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

  updateConsoleNote();
  saveButton.addEventListener('click', saveConsole);
  canvas.addEventListener('keydown', onKeyDown);
  canvas.addEventListener('pointerdown', () => canvas.focus());

  script = Vantor.links.parseAddress(window.location.search);
  if (script.error) {
    refuse(script.error);
    return;
  }
  loadProgram();
})();
