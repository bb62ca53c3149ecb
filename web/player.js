// player.js -- the controls under the canvas: timeline, undo, links, the move field
//
// Builds the controls into #timeline, starts the timeline with the address's
// script and keeps the controls, the body's data-state and the status line in
// step with it. The address's script is the start of the recording: until it
// has run (its last key delivered and its moves sent, or its frames=N
// reached) the keys, buttons, undo and the move field do nothing, while the
// transport controls already work; after it, input goes on from there.
import {writeAddress} from './links.js';
import {keyOf} from './program.js';
import {createStatusLine} from './status.js';
import {createTimeline} from './timeline.js';
import {offerVideo} from './video_offer.js';

function makeButton(parent, label, title, onClick) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  button.title = title;
  button.setAttribute('aria-label', title);
  button.addEventListener('click', onClick);
  parent.appendChild(button);
  return button;
}

// program: the program's calls (program.js). page: {print(byte),
// resetConsole(panel), setState(state, inputAllowed), showMessage(text,
// isError), ended(), canvas, panelLines, startBytes, program}. script: the
// parsed address, its keys by their codes. Returns {error} when the
// address's moves do not read.
export function createPlayer(program, page, script) {
  const puzzle = program;
  let scriptMoves = null;
  if (script.moves !== null) {
    scriptMoves = puzzle.read(script.moves);
    if (scriptMoves.error)
      return {error: `moves=${script.moves}: ${scriptMoves.error}`};
  }
  program.start();

  const box = document.getElementById('timeline');
  const status = createStatusLine(document.getElementById('puzzle-status'), puzzle);
  const timeline = createTimeline(program, {
    print: page.print,
    resetConsole: page.resetConsole,
    changed: () => refresh(),
    ended: () => refresh(),
    refused: (moves, place, frame) => {
      refusal = `${moves.source}: move ${place} of ${moves.count} ('/' at column ${moves.columns[place - 1]}, ` +
                `a revolve) refused before frame ${frame}: the cut plane is blocked.`;
      page.showMessage(refusal);
    },
  }, page.panelLines);

  let scriptDone = false;
  let refusal = '';               // the last refused move of a sequence, kept in the messages after it
  let jumpTarget = null;          // the slider's frame, gone to at the next animation frame

  // ---- the controls ----

  const transport = document.createElement('div');
  transport.id = 'timeline-transport';
  const toStart = makeButton(transport, '|◀◀', 'To the start (frame 0)', () => { timeline.pause(); timeline.goTo(0); });
  const back = makeButton(transport, '◀|', 'One frame back', () => timeline.step(-1));
  const playPause = makeButton(transport, '▶', 'Play', () => (timeline.playing ? timeline.pause() : timeline.play()));
  playPause.id = 'timeline-play';
  const forward = makeButton(transport, '|▶', 'One frame forward', () => timeline.step(1));
  const toNewest = makeButton(transport, '▶▶|', 'To the newest frame', () => { timeline.pause(); timeline.goTo(timeline.end); });
  toStart.id = 'timeline-start';
  back.id = 'timeline-back';
  forward.id = 'timeline-forward';
  toNewest.id = 'timeline-newest';

  const slider = document.createElement('input');
  slider.type = 'range';
  slider.id = 'timeline-slider';
  slider.min = '0';
  slider.step = '1';
  slider.setAttribute('aria-label', 'Frame of the recording');
  slider.addEventListener('input', () => {
    timeline.pause();
    if (jumpTarget === null)
      requestAnimationFrame(jumpToSlider);
    jumpTarget = Number(slider.value);
  });
  const frameText = document.createElement('output');
  frameText.id = 'timeline-frame';
  transport.append(slider, frameText);

  const edits = document.createElement('div');
  edits.id = 'timeline-edits';
  const undoButton = makeButton(edits, 'Undo', 'Undo the last move (Ctrl+Z)', () => timeline.undo());
  const redoButton = makeButton(edits, 'Redo', 'Redo (Ctrl+Y)', () => timeline.redo());
  undoButton.id = 'timeline-undo';
  redoButton.id = 'timeline-redo';
  const solveButton = makeButton(edits, 'Solve', 'Play the moves back to the solved puzzle', solve);
  const scrambleButton = makeButton(edits, 'Scramble', 'Play the moves to a random position', scramble);
  solveButton.id = 'solve';
  scrambleButton.id = 'scramble';
  const copyButton = makeButton(edits, 'Copy link', 'A link that opens this session at this frame', copyLink);
  copyButton.id = 'link-copy';
  const linkField = document.createElement('input');
  linkField.id = 'link-field';
  linkField.readOnly = true;
  linkField.setAttribute('aria-label', 'Link to this session at this frame');
  edits.appendChild(linkField);

  const movesForm = document.createElement('form');
  movesForm.id = 'moves-form';
  const movesLabel = document.createElement('label');
  movesLabel.textContent = 'Moves ';
  const movesInput = document.createElement('input');
  movesInput.id = 'moves-input';
  movesInput.placeholder = '(1,0)/(-1,-1)/';
  movesInput.spellcheck = false;
  movesInput.autocomplete = 'off';
  movesLabel.appendChild(movesInput);
  const movesButton = document.createElement('button');
  movesButton.type = 'submit';
  movesButton.textContent = 'Play the moves';
  movesForm.append(movesLabel, movesButton);
  movesForm.addEventListener('submit', (event) => {
    event.preventDefault();
    playTypedMoves();
  });

  box.replaceChildren(transport, edits, movesForm);

  // Save GIF: its code (gif.js) loads at the first use.
  const gif = () => import('./gif.js');
  const gifForm = document.getElementById('gif-form');
  gifForm.addEventListener('submit', (event) => {
    event.preventDefault();
    gif().then((g) => g.save(timeline, page, refresh));
  });
  document.getElementById('gif-cancel').addEventListener('click', () => gif().then((g) => g.cancel()));
  // Save video, where the browser encodes video: its code (video.js) loads at the first use too.
  const video = () => import('./video.js');
  offerVideo(gifForm, page.canvas, (format) => video().then((v) => v.save(timeline, page, refresh, format)),
             () => video().then((v) => v.cancel()));

  function jumpToSlider() {
    const target = jumpTarget;
    jumpTarget = null;
    timeline.goTo(target);
  }

  function copyLink() {
    const link = writeAddress(window.location, timeline.recorded(), timeline.pos, timeline.end);
    linkField.value = link;
    const done = () => page.showMessage(`Link copied (${link.length} characters).`);
    const manual = () => page.showMessage('The link is in the field beside the button: copy it from there.');
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(link).then(done, manual);
    else
      manual();
    linkField.select();
  }

  function movesText(count) {
    return `${count} move${count === 1 ? '' : 's'}`;
  }

  // The keys played as the move field plays them, as the notation reads them back.
  function playSolverMoves(source, keys) {
    const read = puzzle.read(puzzle.notation(keys));
    refusal = '';
    timeline.playMoves(read.keys, {source, count: read.keys.length, columns: read.columns});
    timeline.play();
    page.canvas.focus();
  }

  // Input allowed and no piece moving, else false (with a message when moving).
  function readyAtRest(what) {
    if (!inputAllowed())
      return false;
    if (timeline.moves.length > 0 || timeline.program.moving()) {
      page.showMessage(`${what}: wait until no piece moves.`, true);
      return false;
    }
    return true;
  }

  // At rest only: the solution from where the puzzle stands.
  function solve() {
    if (!readyAtRest('Solve'))
      return;
    const solution = puzzle.solve();
    if (solution === null) {
      page.showMessage('Solve: a piece stands part of the way through a move: no solution.', true);
      return;
    }
    if (solution.length === 0) {
      page.showMessage('Solve: the puzzle is solved.');
      return;
    }
    page.showMessage(`solution: ${puzzle.notation(solution.keys)} (${movesText(solution.length)})`);
    playSolverMoves('solve', solution.keys);
  }

  // A position chosen uniformly from a random seed: its moves from the solved
  // puzzle, after the key r when the puzzle is not solved.
  function scramble() {
    if (!readyAtRest('Scramble'))
      return;
    if (!puzzle.solved() && !timeline.input(keyOf('reset')))
      return;
    const seed = new Uint32Array(2);
    crypto.getRandomValues(seed);
    const scrambled = puzzle.scramble(seed[0], seed[1]);
    const number = (BigInt(seed[0]) << 32n) | BigInt(seed[1]);
    page.showMessage(`scramble ${number}: ${puzzle.notation(scrambled.keys)} (${movesText(scrambled.length)})`);
    playSolverMoves('scramble', scrambled.keys);
  }

  function playTypedMoves() {
    if (!inputAllowed())
      return;
    const read = puzzle.read(movesInput.value);
    if (read.error) {
      page.showMessage(`moves: ${read.error}; nothing plays.`, true);
      return;
    }
    refusal = '';
    page.showMessage('');
    timeline.playMoves(read.keys, {source: 'moves', count: read.keys.length, columns: read.columns});
    timeline.play();
    page.canvas.focus();
  }

  // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, on the canvas.
  page.canvas.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || !inputAllowed())
      return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey)
      timeline.undo();
    else if (key === 'y' || (key === 'z' && event.shiftKey))
      timeline.redo();
    else
      return;
    event.preventDefault();
  });

  // ---- state ----

  const body = document.body;

  function writingPicture() {      // a GIF or a video: no other frame meanwhile
    return body.dataset.gif === 'writing' || body.dataset.video === 'writing';
  }

  function inputAllowed() {
    return scriptDone && !timeline.ended && !writingPicture();
  }

  function scriptRunning() {
    return timeline.next < timeline.events.length && timeline.events.length > 0 &&
           timeline.events[timeline.events.length - 1].frame > timeline.end;
  }

  function refresh() {
    if (!scriptDone && timeline.moves.length === 0 && timeline.stopAt === null && !scriptRunning()) {
      scriptDone = true;
      if (timeline.stoppedByAddress)
        page.showMessage(`${refusal} The address's run stopped after frame ${timeline.pos}; `.trimStart() +
                         'play goes on from there, and the timeline goes back.');
      else
        page.showMessage(refusal);
    }
    const state = timeline.ended ? 'ended'
      : timeline.playing ? (scriptDone ? 'live' : 'scripted')
      : timeline.stoppedByAddress ? 'stopped' : 'paused';
    page.setState(state, inputAllowed());
    body.dataset.frames = String(timeline.pos);
    body.dataset.keys = String(timeline.next);
    body.dataset.end = String(timeline.end);
    body.dataset.jumpMs = timeline.lastJumpMs.toFixed(2);
    body.dataset.movesPending = String(timeline.moves.length);
    body.dataset.saved = String(timeline.saved.length);
    if (timeline.pos === 1 && body.dataset.firstFrameMs === undefined)
      body.dataset.firstFrameMs = performance.now().toFixed(1);
    slider.max = String(timeline.end);
    slider.value = String(timeline.pos);
    frameText.textContent = `frame ${timeline.pos} of ${timeline.end}`;
    playPause.textContent = timeline.playing ? '▮▮' : '▶';
    playPause.title = timeline.playing ? 'Pause' : 'Play';
    playPause.setAttribute('aria-label', playPause.title);
    const dead = timeline.ended || writingPicture();
    for (const control of [toStart, back, playPause, forward, toNewest, slider])
      control.disabled = dead;
    back.disabled = dead || timeline.pos === 0;
    toStart.disabled = dead || timeline.pos === 0;
    undoButton.disabled = !inputAllowed() || !timeline.canUndo();
    redoButton.disabled = !inputAllowed() || timeline.redoTails.length === 0;
    movesInput.disabled = movesButton.disabled = !inputAllowed();
    solveButton.disabled = scrambleButton.disabled = !inputAllowed();
    copyButton.disabled = false;
    for (const saveButton of document.querySelectorAll('#gif-save, #video-save'))
      saveButton.disabled = writingPicture();
    if (!dead)
      status.update(timeline.pos, timeline.handMoves());
  }

  // ---- start ----

  function start() {
    if (!timeline.start(script, page.startBytes))
      return;
    if (scriptMoves)
      timeline.playMoves(scriptMoves.keys, {source: 'moves=', count: scriptMoves.keys.length, columns: scriptMoves.columns});
    if (script.at !== null) {
      timeline.end = script.end !== null ? script.end
        : Math.max(script.at, script.keys.length ? script.keys[script.keys.length - 1].frame : 0);
      scriptDone = true;
      timeline.stoppedByAddress = true;
      timeline.goTo(script.at);
      page.showMessage(`The link's session at frame ${script.at} of ${timeline.end}: ` +
                       'play goes on from there, and the timeline goes back.');
      refresh();
      return;
    }
    if (script.keys.length > 0 || script.frames !== null || scriptMoves) {
      const keys = `${script.keys.length} key${script.keys.length === 1 ? '' : 's'}` +
                   (scriptMoves ? ` and ${scriptMoves.keys.length} moves` : '') + ' from the address';
      page.showMessage(script.frames === null
        ? `Running ${keys}; the keys and buttons work after the last one.`
        : `Running ${keys} over ${script.frames} frames; then the cycle stops.`);
    }
    if (script.frames === 0) {
      timeline.stopAt = null;
      timeline.stoppedByAddress = true;
      refresh();
      return;
    }
    refresh();
    timeline.play();
  }

  // A key or button of the person: ignored while the address's script runs.
  function input(code) {
    if (!inputAllowed())
      return;
    const alive = timeline.input(code);
    if (alive && !timeline.playing)
      timeline.play();
    if (alive && code === keyOf('revolve') && !timeline.program.moving())
      refresh();
  }

  return {start, input, printBytes: (bytes) => timeline.printBytes(bytes), timeline};
}
