// player.js -- the controls under the canvas: timeline, undo, links, the move field
//
// Builds the controls into #timeline, starts the timeline with the address's
// script and keeps the controls, the body's data-state and the status line in
// step with it. The address's script is the start of the recording: until it
// has run (its last key delivered and its moves sent, or its frames=N
// reached) the keys, buttons, undo and the move field do nothing, while the
// transport controls already work; after it, input goes on from there.
import {groupDigits} from './console.js';
import {frameReadout} from './frame_readout.js';
import {movesFault, runEndText, shown, writeAddress} from './links.js';
import {createMovesList, movesDone, sequenceInfo} from './moves_list.js';
import {keyOf} from './program.js';
import {createShortestControls, distanceText} from './shortest.js';
import {Cancelled, startSolver} from './solver.js';
import {createStatusLine} from './status.js';
import {createTimeline} from './timeline.js';
import {offerVideo} from './video_offer.js';

const ProgressAfterMs = 200;      // a jump that has run this long shows its progress and Cancel

// The notation's line, a long number in it cut as an echoed value is.
const readerLine = (error) => error.replace(/[0-9]{81,}/g, (digits) => shown(digits));

// The keys of a sequence's text as the notation reads them, or {error}: the
// text refused before it is read, and a sequence without a move as the
// replay refuses it.
function readMoves(puzzle, text) {
  const fault = movesFault(text);
  if (fault)
    return {error: fault};
  const read = puzzle.read(text);
  if (read.error)
    return {error: readerLine(read.error)};
  return read.keys.length === 0 ? {error: 'no move in it'} : read;
}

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
    scriptMoves = readMoves(puzzle, script.moves);
    if (scriptMoves.error)
      return {error: `moves=${shown(script.moves)}: ${scriptMoves.error}`};
  }
  program.start();

  const box = document.getElementById('timeline');
  const status = createStatusLine(document.getElementById('puzzle-status'), puzzle);
  const timeline = createTimeline(program, {
    print: page.print,
    resetConsole: page.resetConsole,
    changed: () => refresh(),
    ended: () => refresh(),
    progress: showJump,
    refused: (moves, place, frame) => {
      refusal = `${moves.source}: move ${place} of ${moves.count} ('/' at column ${moves.columns[place - 1]}, ` +
                `a revolve) refused before frame ${frame}: the cut plane is blocked.`;
      page.showMessage(refusal);
    },
    stopped: (moves) => {
      page.showMessage(`${moves.source}: stopped after move ${movesDone(moves)} of ${moves.group.moves.length}: ` +
                       'a key changed the pieces.');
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
  const moveBack = makeButton(transport, 'Move back', 'One move back (the key ,)', () => stepMove(-1));
  const moveForward = makeButton(transport, 'Move forward', 'One move forward (the key .)', () => stepMove(1));
  moveBack.id = 'move-back';
  moveForward.id = 'move-forward';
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
  const showReadout = frameReadout(slider, frameText.appendChild(document.createTextNode('')));
  transport.append(slider, frameText);

  const edits = document.createElement('div');
  edits.id = 'timeline-edits';
  const undoButton = makeButton(edits, 'Undo', 'Undo the last move (Ctrl+Z)', () => timeline.undo());
  const redoButton = makeButton(edits, 'Redo', 'Redo (Ctrl+Y)', () => timeline.redo());
  undoButton.id = 'timeline-undo';
  redoButton.id = 'timeline-redo';
  const solveButton = makeButton(edits, 'Solve', 'Solve: play the moves back to the solved puzzle', solve);
  const scrambleButton = makeButton(edits, 'Scramble', 'Scramble: play the moves to a random position', scramble);
  solveButton.id = 'solve';
  scrambleButton.id = 'scramble';
  const shortest = createShortestControls(edits, solveButton, () => {
    solver.cancel();
    showSolverPreparing();
  });
  const atOnceLabel = document.createElement('label');
  const atOnce = document.createElement('input');
  atOnce.type = 'checkbox';
  atOnce.id = 'scramble-at-once';
  atOnceLabel.append(atOnce, ' to the end of the moves at once');
  edits.appendChild(atOnceLabel);
  const toEnd = makeButton(edits, 'To the end of the moves', 'To the end of the moves: the frame where they end, at once',
    () => timeline.toMovesEnd());
  toEnd.id = 'moves-end';
  const copyButton = makeButton(edits, 'Copy link', 'Copy link: a link that opens this session at this frame', copyLink);
  copyButton.id = 'link-copy';
  const linkField = document.createElement('input');
  linkField.id = 'link-field';
  linkField.readOnly = true;
  linkField.setAttribute('aria-label', 'Link to this session at this frame');
  edits.appendChild(linkField);
  const solverNote = document.createElement('output');
  solverNote.id = 'solver-note';
  solverNote.textContent = 'preparing the solver';
  edits.appendChild(solverNote);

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

  // A long jump's progress line and its Cancel, shown while it runs.
  const jumpLine = document.createElement('div');
  jumpLine.id = 'timeline-jump';
  jumpLine.hidden = true;
  const jumpBar = document.createElement('progress');
  jumpBar.id = 'timeline-jump-progress';
  jumpBar.setAttribute('aria-label', 'Frames of the jump run');
  const jumpText = document.createElement('span');
  jumpText.id = 'timeline-jump-text';
  jumpLine.append(jumpText, ' ', jumpBar, ' ');
  const jumpCancel = makeButton(jumpLine, 'Cancel', 'Stop the jump at the frame it has reached', () => timeline.cancelJump());
  jumpCancel.id = 'timeline-jump-cancel';

  box.replaceChildren(transport, jumpLine, edits, movesForm);

  // After each slice of a long jump: {frame, done, total, ms}; null when it has ended.
  function showJump(progress) {
    if (progress === null) {
      if (document.activeElement === jumpCancel)
        page.canvas.focus();      // the keys go to the picture again
      jumpLine.hidden = true;
      return;
    }
    if (progress.ms >= ProgressAfterMs && jumpLine.hidden) {
      jumpLine.hidden = false;
      jumpCancel.focus();
    }
    jumpText.textContent = `Going to frame ${groupDigits(progress.frame)}: frame ${groupDigits(timeline.pos)}, ` +
                           `${Math.floor(100 * progress.done / progress.total)}%`;
    jumpBar.max = progress.total;
    jumpBar.value = progress.done;
    refresh();
  }

  const listSection = document.createElement('section');
  listSection.id = 'moves-list';
  box.after(listSection);
  const movesList = createMovesList(listSection, slider, timeline, (keys) => puzzle.notation(keys), (frame) => {
    if (!framesFree())
      return;
    timeline.pause();
    timeline.goTo(frame);
  });

  // Save GIF: its code (gif.js) loads at the first use.
  const gif = () => import('./gif.js');
  const gifForm = document.getElementById('gif-form');
  gifForm.addEventListener('submit', (event) => {
    event.preventDefault();
    gif().then((g) => g.save(timeline, page, refresh));
  });
  document.getElementById('gif-cancel').addEventListener('click', () => gif().then((g) => g.cancel()));
  // Save video, where the browser encodes video: its code (video.js) loads at the first use too.
  // Asking the browser's encoders takes longer than the first frame: they are asked after it.
  const video = () => import('./video.js');
  function offerVideoOnce() {
    offerVideo(gifForm, page.canvas, (format) => video().then((v) => v.save(timeline, page, refresh, format)),
               () => video().then((v) => v.cancel()));
  }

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

  // The keys played as the move field plays them, as the notation reads them
  // back; lead: the event that began it (Scramble's reset), undone with it.
  function playSolverMoves(source, keys, lead = null) {
    const read = puzzle.read(puzzle.notation(keys));
    refusal = '';
    const info = sequenceInfo(puzzle, source, read.keys, read.columns);
    info.group.lead = lead;
    timeline.playMoves(read.keys, info);
    timeline.play();
    if (source === 'scramble' && atOnce.checked)
      timeline.toMovesEnd();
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

  // The solver works in a worker of its own, started once the first frame
  // is drawn: its tables take seconds to build, and the page runs on meanwhile.
  let solver = null;
  let afterFirstDue = false;      // what waits for the first frame is asked for
  let solverBusy = false;         // a request is out: Solve and Scramble wait for its answer
  let solverMoved = false;        // and a piece has moved since it went out (auto play, the demo)

  function startSolverOnce() {
    if (solver)
      return;
    solver = startSolver(() => {
      solverNote.textContent = 'solver ready';
      solverNote.classList.add('ready');
      body.dataset.solver = 'ready';
      body.dataset.solverPrepareMs = solver.prepareMs.toFixed(0);
    }, shortest.progress);
    showSolverPreparing();
  }

  // The browser's video encoders are asked about this long after the first
  // frame: the question keeps the browser's media code busy for tens of
  // milliseconds, which slowed a jump at the start by a fifth, and nothing
  // needs the answer sooner.
  const VideoOfferDelayMs = 1000;

  // At the animation frame after the first drawn one, once its picture is on
  // the screen: what the first frame does not need.
  function afterFirstFrame() {
    warmUp();
    startSolverOnce();
    setTimeout(offerVideoOnce, VideoOfferDelayMs);
  }

  // Frames run from a copy of the state, then dropped: the engine compiles
  // the frame's steps for speed in the background, before a long jump needs
  // them, rather than during the first one.
  const WarmUpFrames = 20000;     // about a millisecond once compiled

  function warmUp() {
    if (!timeline.ended && !timeline.jumping)
      program.warmUp(WarmUpFrames);
  }

  function showSolverPreparing() {
    solverNote.textContent = 'preparing the solver';
    solverNote.classList.remove('ready');
    body.dataset.solver = 'preparing';
  }

  // The answer of the worker to ask(), if the recording has not moved on
  // meanwhile (then the question no longer stands and nothing plays).
  async function askSolver(what, ask) {
    startSolverOnce();
    if (!solver.ready)
      page.showMessage(`${what}: preparing the solver…`);
    const asked = timeline.events.length;
    solverMoved = false;
    solverBusy = true;
    body.dataset.solverAsked = 'yes';       // until the answer is in
    refresh();
    try {
      const answer = await ask();
      if (timeline.events.length !== asked || !timeline.atHead() || timeline.moves.length > 0 ||
          !inputAllowed() || solverMoved || timeline.program.moving()) {
        page.showMessage(`${what}: the puzzle changed meanwhile; nothing plays.`, true);
        return null;
      }
      return answer;
    } catch (error) {
      page.showMessage(error.message === Cancelled ? `${what}: cancelled; nothing plays.` : `${what}: ${error.message}`,
                       error.message !== Cancelled);
      return null;
    } finally {
      solverBusy = false;
      delete body.dataset.solverAsked;
      refresh();
    }
  }

  // At rest only: the solution from where the puzzle stands.
  async function solve() {
    if (!readyAtRest('Solve'))
      return;
    const optimal = shortest.on;
    if (optimal)
      shortest.begin();
    const solution = await askSolver('Solve', () => solver.solve(program.stateBytes(), optimal, shortest.seconds));
    shortest.end();
    if (solution === null)
      return;
    if (!solution.found) {
      page.showMessage('Solve: a piece stands part of the way through a move: no solution.', true);
      return;
    }
    if (solution.length === 0) {
      page.showMessage('Solve: the puzzle is solved.');
      return;
    }
    page.showMessage(`solution: ${puzzle.notation(solution.keys)} ` +
                     `(${movesText(solution.length)}${optimal ? distanceText(solution) : ''})`);
    playSolverMoves('solve', solution.keys);
  }

  // A position chosen uniformly from a random seed: its moves from the solved
  // puzzle, after the key r when the puzzle is not solved.
  async function scramble() {
    if (!readyAtRest('Scramble'))
      return;
    const seed = new Uint32Array(2);
    crypto.getRandomValues(seed);
    const scrambled = await askSolver('Scramble', () => solver.scramble(seed[0], seed[1]));
    if (scrambled === null)
      return;
    let lead = null;    // Scramble's reset, undone with it
    if (!puzzle.solved()) {
      if (!timeline.input(keyOf('reset')))
        return;
      lead = timeline.events[timeline.next - 1];
    }
    const number = (BigInt(seed[0]) << 32n) | BigInt(seed[1]);
    page.showMessage(`scramble ${number}: ${puzzle.notation(scrambled.keys)} (${movesText(scrambled.length)})`);
    playSolverMoves('scramble', scrambled.keys, lead);
  }

  function playTypedMoves() {
    if (!inputAllowed())
      return;
    const read = readMoves(puzzle, movesInput.value);
    if (read.error) {
      page.showMessage(`moves: ${read.error}; nothing plays.`, true);
      return;
    }
    refusal = '';
    page.showMessage('');
    timeline.playMoves(read.keys, sequenceInfo(puzzle, 'moves', read.keys, read.columns));
    timeline.play();
    page.canvas.focus();
  }

  // A move back or forward: to where the one before ends, or the next ends.
  function stepMove(direction) {
    if (!framesFree())
      return;
    const frame = movesList.stepFrom(timeline.pos, direction);
    timeline.pause();
    if (frame !== null)
      timeline.goTo(frame);
  }

  // Where typing goes into a field, its keys stay the field's.
  function inTextField(target) {
    if (target.isContentEditable || target.tagName === 'TEXTAREA')
      return true;
    return target.tagName === 'INPUT' && !['range', 'checkbox', 'radio', 'button', 'submit'].includes(target.type);
  }

  // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, anywhere but in a text
  // field; without modifiers the keys , and . step by a move, unless the
  // program has commands of its own for them.
  const programKeys = new Set(program.keyTable().map((command) => command.code));
  const moveSteps = new Map([[',', -1], ['.', 1]].filter(([key]) => !programKeys.has(key.charCodeAt(0))));
  document.addEventListener('keydown', (event) => {
    if (event.altKey || inTextField(event.target) || !(framesFree() || endedByKey()))
      return;
    const key = event.key.toLowerCase();
    if (!(event.ctrlKey || event.metaKey)) {
      if (!moveSteps.has(key) || event.shiftKey)
        return;
      stepMove(moveSteps.get(key));
    } else if (!(inputAllowed() || endedByKey())) {
      return;
    } else if (key === 'z' && !event.shiftKey) {
      timeline.undo();
    } else if (key === 'y' || (key === 'z' && event.shiftKey)) {
      timeline.redo();
    } else {
      return;
    }
    event.preventDefault();
  });

  // ---- state ----

  const body = document.body;

  function writingPicture() {      // a GIF or a video: no other frame meanwhile
    return body.dataset.gif === 'writing' || body.dataset.video === 'writing';
  }

  // The timeline may go to another frame: not after Esc, nor during a long
  // jump, nor while a GIF or a video is written.
  function framesFree() {
    return !timeline.ended && !timeline.jumping && !writingPicture();
  }

  function inputAllowed() {
    return scriptDone && !timeline.ended && !timeline.jumping && !writingPicture();
  }

  // Ended by a key of the person after the address's script: Undo takes it back.
  function endedByKey() {
    return scriptDone && timeline.ended && !writingPicture();
  }

  function scriptRunning() {
    return timeline.next < timeline.events.length && timeline.events.length > 0 &&
           timeline.events[timeline.events.length - 1].frame > timeline.end;
  }

  // The page after any change: the frame number and the slider as
  // frame_readout.js has them follow the timeline, the rest only when what it
  // shows may have changed (the events, the pieces' rest, the state, a GIF
  // being written), or after a jump. The page shows the controls after the
  // first frame (showControls); until then they wait.
  let shownFrame = -1;
  let shownState = '';
  let controlsShown = false;

  function refresh() {
    if (!scriptDone && timeline.moves.length === 0 && timeline.stopAt === null && !scriptRunning()) {
      scriptDone = true;
      if (timeline.stoppedByAddress)
        page.showMessage(`${refusal} The address's run stopped after frame ${timeline.pos}; `.trimStart() +
                         'play goes on from there, and the timeline goes back.');
      else
        page.showMessage(refusal);
    }
    refreshFrame();
    const state = [timeline.events.length, timeline.next, timeline.pos === 0, timeline.playing,
                   timeline.ended, timeline.stoppedByAddress, timeline.redoTails.length, timeline.moves.length,
                   timeline.ended || program.moving(), body.dataset.gif, body.dataset.video, scriptDone, timeline.saved.length,
                   timeline.lastJumpMs, timeline.jumping, solverBusy].join();
    const stepped = timeline.pos === shownFrame || timeline.pos === shownFrame + 1;
    shownFrame = timeline.pos;
    if (!controlsShown || (stepped && state === shownState))
      return;
    shownState = state;
    refreshControls();
  }

  function refreshFrame() {
    body.dataset.frames = String(timeline.pos);
    body.dataset.end = String(timeline.end);
    if (timeline.pos === 1 && body.dataset.firstFrameMs === undefined)
      body.dataset.firstFrameMs = performance.now().toFixed(1);
    if (showReadout(timeline) && framesFree())
      status.updateFrame(timeline.pos);      // the status line's frame with the others
    if (timeline.pos > 0 && !afterFirstDue) {
      afterFirstDue = true;
      requestAnimationFrame(afterFirstFrame);
    }
    if (solverBusy && timeline.program.moving())
      solverMoved = true;
  }

  function refreshControls() {
    const state = timeline.ended ? 'ended'
      : timeline.jumping ? 'jumping'
      : timeline.playing ? (scriptDone ? 'live' : 'scripted')
      : timeline.stoppedByAddress ? 'stopped' : 'paused';
    page.setState(state, inputAllowed());
    body.dataset.keys = String(timeline.next);
    body.dataset.jumpMs = timeline.lastJumpMs.toFixed(2);
    body.dataset.movesPending = String(timeline.moves.length);
    body.dataset.saved = String(timeline.saved.length);
    playPause.textContent = timeline.playing ? '▮▮' : '▶';
    playPause.title = timeline.playing ? 'Pause' : 'Play';
    playPause.setAttribute('aria-label', playPause.title);
    const dead = !framesFree();
    for (const control of [toStart, back, playPause, forward, toNewest, slider, moveBack, moveForward])
      control.disabled = dead;
    back.disabled = dead || timeline.pos === 0;
    toStart.disabled = dead || timeline.pos === 0;
    undoButton.disabled = !(inputAllowed() || endedByKey()) || !timeline.canUndo();
    redoButton.disabled = !inputAllowed() || timeline.redoTails.length === 0;
    movesInput.disabled = movesButton.disabled = !inputAllowed();
    solveButton.disabled = scrambleButton.disabled = !inputAllowed() || solverBusy;
    toEnd.disabled = !inputAllowed() || timeline.moves.length === 0;
    copyButton.disabled = false;
    for (const saveButton of document.querySelectorAll('#gif-save, #video-save'))
      saveButton.disabled = writingPicture();
    if (!dead) {
      status.update(timeline.handMoves());
      movesList.update();
    }
  }

  // ---- start ----

  function start() {
    if (!timeline.start(script, page.startBytes))
      return;
    if (scriptMoves)
      timeline.playMoves(scriptMoves.keys, sequenceInfo(puzzle, 'moves=', scriptMoves.keys, scriptMoves.columns), true);
    if (script.at !== null) {
      timeline.end = script.end !== null ? script.end
        : Math.max(script.at, script.keys.length ? script.keys[script.keys.length - 1].frame : 0);
      scriptDone = true;
      timeline.stoppedByAddress = true;
      page.showMessage(`Opening the link's session at frame ${script.at}.`);
      timeline.goTo(script.at).then(() => {
        page.showMessage(timeline.ended
          ? `The link's session: its esc ends the run ${runEndText(timeline.pos)}.`
          : `The link's session at frame ${timeline.pos} of ${timeline.end}: play goes on from there, and the timeline goes back.`);
        refresh();
      });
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
    const wasMoving = timeline.program.moving();
    const alive = timeline.input(code);
    if (alive && !timeline.playing)
      timeline.play();
    if (alive && code === keyOf('revolve') && !wasMoving && !timeline.program.moving())
      status.refused(timeline.handMoves());    // the cut is blocked
  }

  function showControls() {
    controlsShown = true;
    refresh();
  }

  return {start, input, showControls, printBytes: (bytes) => timeline.printBytes(bytes), timeline};
}
