// timeline.js -- the recording of a session and the frame cycle that plays it
//
// The program is deterministic: its state after frame F depends only on which
// keys came after which frame. The page records every key it delivers with
// the number of frames run before it (keys, buttons, the address, the move
// field): the same (frame, key) pairs as key=N:C and vantor-replay --key.
//
// Position F means: F frames have run and every recorded key at F has gone in;
// the canvas shows the picture of frame F. To go to F the page restores the
// newest saved state before F (or restarts the program), runs the frames up to
// F - 1 without drawing, delivering the recorded keys between them, and draws
// frame F. Saved states are taken every `spacing` frames, before that frame's
// keys; when there are more than MaxSaved the spacing doubles and every second
// one goes, so memory stays bounded however long the session.
//
// The console text of the session is kept too (console_log.js), so that
// after a jump the panel holds exactly what the program printed up to F: the
// text after the restored state is printed again by the frames that run.
// Where the kept text does not reach far enough back, the page restores an
// earlier state that does and runs from there.
import {makeLog} from './console_log.js';
import {eventKinds} from './links.js';
import {keyOf, keysOf, MoveRoles} from './program.js';

export const MaxSaved = 1024;     // saved states at most (and frame 0's)
// Frames between saved states at first: going back runs at most this many
// (well under a millisecond), and a long jump stops this often to save one.
export const FirstSpacing = 512;
const KeySliceMs = 10;            // while playing, the longest run of keys before the page has its turn
const JumpAtOnceMs = 100;         // a jump runs at once for this long; a longer one goes on in slices
const JumpSliceMs = 25;           // one slice of a long jump, then the page has its turn: progress, Cancel
const FramesPerLook = 4096;       // frames of a jump between two looks at the clock (a few ms)

function isExit(e) {
  return e !== null && typeof e === 'object' && e.name === 'ExitStatus';
}

// hooks: print(bytes) a run of output to the panel, resetConsole({lines, open, dropped}),
// changed() after any change of position or recording, ended() on Esc,
// refused(moves, place, frame) for a move of a sequence that moved nothing,
// stopped(moves) for a sequence cut short by a key that changes the pieces.
// progress({frame, done, total, ms}) after each slice of a long jump and
// progress(null) when it has ended.
// program: the program's calls (program.js).
export function createTimeline(program, hooks, panelLines) {
  const moveKeys = new Set(MoveRoles.map(keyOf));     // the turns and the revolve
  const resetKeys = new Set(keysOf('reset'));          // the puzzle back to solved
  // The keys that change the pieces: a sequence stops at them; every other key leaves it playing.
  const pieceKeys = new Set([...moveKeys, ...resetKeys, ...['auto-play', 'demo', 'stop'].map(keyOf)]);
  const log = makeLog(panelLines);
  const t = {
    // {frame, code, started} by frame, in delivery order; a move key that
    // moved something gets restAt, the first frame after it with no piece
    // moving; a sequence's keys carry its group and their move in it.
    events: [],
    next: 0,                      // events[0 .. next) have gone in
    pos: 0,                       // frames run
    end: 0,                       // the recording's newest frame
    playing: false,
    ended: false,
    stopAt: null,                 // the address's frames=N: pause there once
    stoppedByAddress: false,      // paused there, or at a link's frame
    moves: [],                    // keys of a sequence still to send, each when at rest
    movesInfo: null,              // {source, count, columns, sent, ...} of that sequence
    redoTails: [],                // undone tails: {index, events, end, pos}
    saved: [],                    // {frame, state, log} by frame; saved[0] is frame 0 (a restart)
    spacing: FirstSpacing,
    stale: false,                 // the display list lags behind the pieces (frames run without GL)
    jumping: false,               // frames run for a jump: the panel waits
    startLines: [],               // the lines printed before frame 0's keys (the banner)
    lastJumpMs: 0,
  };
  let panelShows = null;          // {line, col, version} that the panel holds
  let outputBuffered = false;     // the program's output goes out in blocks (during a jump)

  // Buffered output for the frames of a jump; unbuffered again before a key
  // (Esc ends the program with nothing left in the buffer) and after the jump.
  // Setting it again flushes the buffer.
  function bufferOutput(on) {
    if (on !== outputBuffered && !t.ended) {
      program.bufferOutput(on);
      outputBuffered = on;
    }
  }

  // ---- keys ----

  // Delivers one event; false when it ended the program. An event of
  // another kind than a key goes to its kind's apply.
  function deliver(event) {
    if (event.kind !== undefined) {
      eventKinds[event.kind].apply(event);
      event.started = false;
      return true;
    }
    const before = program.moving();
    const fromSolved = moveKeys.has(event.code) && !before && program.solved();
    const buffered = outputBuffered;
    bufferOutput(false);
    try {
      program.key(event.code);
    } catch (e) {
      if (isExit(e)) {
        t.ended = true;
        t.playing = false;
        return false;
      }
      throw e;
    }
    event.started = moveKeys.has(event.code) && !before && program.moving();
    event.fromSolved = event.started && fromSolved;
    bufferOutput(buffered);
    return true;
  }

  function keysDue() {
    return t.next < t.events.length && t.events[t.next].frame === t.pos;
  }

  // The recorded keys at the current frame not yet delivered; false when one
  // ended the program. With a budget it stops once that time has gone, and
  // the rest waits (keysDue).
  function deliverDue(budgetMs = Infinity) {
    if (!keysDue())
      return true;                // the clock is read only when keys are due
    const start = performance.now();
    while (keysDue()) {
      if (!deliver(t.events[t.next++]))
        return false;
      if (budgetMs !== Infinity && performance.now() - start >= budgetMs)
        break;
    }
    return true;
  }

  function atHead() {
    return t.pos === t.end && t.next === t.events.length;
  }

  // A sequence's next move, when no piece moves and no new speed waits
  // (vantor-replay's rule), at the newest frame after its keys; recorded as
  // a key, before the address's keys still to come.
  function sendDueMove() {
    if (t.moves.length === 0 || t.pos < t.end || keysDue() || !program.moveDue())
      return true;
    const info = t.movesInfo;
    const event = {frame: t.pos, code: t.moves.shift(), group: info.group, move: info.moveOf[info.sent]};
    t.events.splice(t.next, 0, event);
    t.next++;
    const place = ++info.sent;
    if (!deliver(event))
      return false;
    if (!program.moving() && hooks.refused)
      hooks.refused(t.movesInfo, place, t.pos + 1);
    return true;
  }

  // ---- saved states ----

  function savedIndexBefore(frame) {      // the newest saved state at or before frame
    let lo = 0;
    let hi = t.saved.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (t.saved[mid].frame <= frame)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  }

  function saveHere() {
    if (t.pos % t.spacing !== 0 || t.saved[t.saved.length - 1].frame >= t.pos)
      return;
    if (outputBuffered)
      program.bufferOutput(true);         // the text so far into the log first: the state's point
    t.saved.push({frame: t.pos, state: program.save(), log: log.point()});
    log.bound();
    if (t.saved.length > MaxSaved + 1) {
      t.spacing *= 2;
      keepSaved((s) => s.frame % t.spacing === 0);
    }
  }

  // The saved states that `keep` tells; the others' memory goes back to the program's calls.
  function keepSaved(keep) {
    const kept = [];
    for (const s of t.saved) {
      if (keep(s))
        kept.push(s);
      else
        program.release(s.state);
    }
    t.saved = kept;
  }

  function dropSavedAfter(frame) {
    keepSaved((s) => s.frame <= frame);
  }

  // Restores the newest saved state at or before frame `before` from which
  // the known console text reaches back far enough for the panel.
  function restoreFor(before) {
    let i = savedIndexBefore(before);
    const need = Math.max(0, t.saved[i].log.lines - panelLines);
    if (log.first > need || !log.seek(t.saved[i].log)) {
      while (i > 0 && t.saved[i].log.lines > need)
        i--;
      log.restart(t.saved[i].log, i === 0 ? t.startLines : []);
    }
    const s = t.saved[i];
    if (i === 0)
      program.restart();
    else
      program.restore(s.state);
    t.stale = true;
    t.pos = s.frame;
    t.next = firstEventAt(s.frame);
  }

  function firstEventAt(frame) {
    let lo = 0;
    let hi = t.events.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (t.events[mid].frame < frame)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }

  // ---- frames ----

  // One frame forward from the current position, drawn or not; false on Esc.
  function advance(draw, budgetMs = Infinity) {
    if (!sendDueMove())
      return false;
    if (draw) {
      if (t.stale)
        program.prepareDraw();
      program.draw();
      t.stale = false;
    } else {
      program.simulate();
      t.stale = true;
    }
    t.pos++;
    if (t.pos > t.end)
      t.end = t.pos;
    noteRest();
    saveHere();
    return deliverDue(budgetMs);
  }

  // The frame just run is the first at rest after the last move key that moved something.
  function noteRest() {
    if (program.moving())
      return;
    const i = lastMoveIndex();
    if (i >= 0 && t.events[i].restAt === undefined)
      t.events[i].restAt = t.pos;
  }

  // The last move key's move has not come to rest yet: its frames go one by one.
  function restPending() {
    const i = lastMoveIndex();
    return i >= 0 && t.events[i].restAt === undefined;
  }

  // A move that was under way at `frame` may end otherwise now.
  function forgetRestsAfter(frame) {
    for (const event of t.events) {
      if (event.restAt > frame)
        delete event.restAt;
    }
  }

  // A run of the program's output: into the kept text, and the panel unless jumping.
  function printBytes(bytes) {
    log.addRun(bytes);
    if (!t.jumping) {
      hooks.print(bytes);
      panelShows = null;
    }
  }

  // The panel to the text up to the cursor, unless it holds it already.
  function showConsole() {
    const here = {line: log.line, col: log.col, version: log.version};
    if (panelShows && panelShows.line === here.line && panelShows.col === here.col &&
        panelShows.version === here.version)
      return;
    hooks.resetConsole(log.panel());
    panelShows = here;
  }

  function finishJump(start) {
    bufferOutput(false);
    t.jumping = false;
    log.bound();
    showConsole();
    t.lastJumpMs = performance.now() - start;
    if (t.ended) {
      t.end = t.pos;              // the recording ends where its esc ended the run
      hooks.ended();
    }
    hooks.changed();
  }

  // `count` frames without drawing, with no key due, no state to save and no
  // move to send among them: one call of the program.
  function simulateFrames(count) {
    program.simulateFrames(count);
    t.pos += count;
    t.stale = true;
    if (t.pos > t.end)
      t.end = t.pos;
  }

  // The last frame before the next thing a frame of a jump must stop for:
  // a recorded key, a saved state, the jump's last frame run without drawing.
  function quietUntil(last) {
    const nextKey = t.next < t.events.length ? t.events[t.next].frame : Infinity;
    const nextSave = (Math.floor(t.pos / t.spacing) + 1) * t.spacing;
    return Math.min(last, nextKey, nextSave, t.pos + FramesPerLook);
  }

  let jump = null;                // the jump under way: {frame, start, pos, next, cancelled, promise, resolve}
  const showProgress = hooks.progress || (() => {});

  // Runs the jump for about budgetMs; true once it is at its frame with the
  // frame's keys in (or Esc ended the program), false when it goes on.
  function runJump(budgetMs) {
    const until = performance.now() + budgetMs;
    const left = () => until - performance.now();
    for (;;) {
      if (keysDue()) {
        if (!deliverDue(left()))
          return true;            // Esc ended the program
        if (keysDue())
          return false;
      }
      if (t.pos >= jump.frame)
        return true;
      if (left() <= 0)
        return false;
      if (t.pos === jump.frame - 1) {
        if (!advance(true, left()))
          return true;
        continue;
      }
      const quiet = quietUntil(jump.frame - 1);
      if (t.moves.length === 0 && quiet - t.pos > 1 && !restPending())
        simulateFrames(quiet - t.pos - 1);
      if (!advance(false, left()))
        return true;
    }
  }

  function progress() {
    const total = jump.frame - jump.pos + firstEventAt(jump.frame + 1) - jump.next;
    return {frame: jump.frame, done: t.pos - jump.pos + t.next - jump.next, total: Math.max(total, 1),
            ms: performance.now() - jump.start};
  }

  function endJump() {
    if (!t.ended && jump.frame === 0)
      program.clearPicture();
    const {start, resolve} = jump;
    jump = null;
    finishJump(start);
    showProgress(null);
    if (resolve)
      resolve();
  }

  // One slice of a long jump, then the page's turn; Cancel stops it at the
  // next frame, drawn, once the keys of the frame it is at are in.
  function jumpSlice() {
    if (jump.cancelled && t.pos < jump.frame)
      jump.frame = t.pos + 1;
    let done = true;
    try {
      done = runJump(JumpSliceMs);
    } finally {
      if (done)
        endJump();
    }
    if (!done) {
      showProgress(progress());
      jumpChannel.port2.postMessage(null);
    }
  }

  // The next slice as a message: a timer's shortest wait would idle between slices.
  const jumpChannel = new MessageChannel();
  jumpChannel.port1.onmessage = () => jumpSlice();

  function cancelJump() {
    if (jump)
      jump.cancelled = true;
  }

  // Position `frame`: the program run to it, its picture drawn, the panel
  // holding the console text up to it. `fresh`: the current state does not
  // belong to the recording any more, so the jump starts from a saved one.
  // A short jump is over when this returns; a long one goes on in slices
  // that let the page answer. Resolves once the jump has ended; while one
  // runs, no other starts.
  function goTo(frame, fresh = false) {
    if (jump)
      return jump.promise || Promise.resolve();
    if (t.ended || (frame === t.pos && !fresh))
      return Promise.resolve();
    const start = performance.now();
    if (panelShows === null)
      panelShows = {line: log.line, col: log.col, version: log.version};
    t.jumping = true;
    bufferOutput(true);
    let done = true;
    try {
      const from = t.saved[savedIndexBefore(Math.max(frame - 1, 0))].frame;
      if (fresh || frame <= t.pos || from > t.pos + t.spacing)
        restoreFor(Math.max(frame - 1, 0));
      jump = {frame, start, pos: t.pos, next: t.next, cancelled: false, promise: null, resolve: null};
      done = runJump(JumpAtOnceMs);
    } finally {
      if (done)
        endJump();
    }
    if (done)
      return Promise.resolve();
    jump.promise = new Promise((resolve) => { jump.resolve = resolve; });
    showProgress(progress());
    jumpChannel.port2.postMessage(null);
    return jump.promise;
  }

  // ---- the recording's edits ----

  // Everything after the current position goes: events, newer saved states, console text.
  function dropTail() {
    t.events.length = t.next;
    forgetRestsAfter(t.pos);
    t.end = t.pos;
    dropSavedAfter(t.pos);
    log.cut();
  }

  // A key of the person: in the past it drops what followed; then it is
  // recorded. An event of another kind: {kind, ...its fields}.
  function input(codeOrEvent) {
    if (t.ended)
      return false;
    if (!atHead()) {
      dropTail();
      t.moves = [];               // the sequence's keys after here went with the tail
    }
    t.redoTails = [];
    const event = typeof codeOrEvent === 'number' ? {code: codeOrEvent} : {...codeOrEvent};
    stopMovesAt(event);
    event.frame = t.pos;
    t.events.push(event);
    t.next++;
    const alive = deliver(event);
    if (!alive)
      hooks.ended();
    hooks.changed();
    return alive;
  }

  // A key that changes the pieces ends a sequence still playing (which then
  // says so); any other key or event leaves it playing.
  function stopMovesAt(event) {
    if (t.moves.length === 0 || event.kind !== undefined || !pieceKeys.has(event.code))
      return;
    t.moves = [];
    if (hooks.stopped)
      hooks.stopped(t.movesInfo);
  }

  // A sequence of move keys, sent one by one from here whenever no piece
  // moves. info: {source, count, columns} for the message of a refused move.
  // The address's sequence keeps the address's keys after frame 0 (script).
  function playMoves(keys, info, script = false) {
    if (t.ended)
      return;
    if (!atHead() && !script)
      dropTail();
    t.redoTails = [];
    t.moves = keys.slice();
    t.movesInfo = {...info, sent: 0};
    hooks.changed();
  }

  // The frames of a sequence still to play run at once without drawing, up
  // to the first frame after its last move at which no piece moves; that
  // frame is shown, paused. A guard ends the run should the pieces never
  // come to rest (auto play): a revolve at the slowest speed takes 181 frames.
  function toMovesEnd() {
    if (t.ended || t.moves.length === 0 || !atHead())
      return;
    pause();
    const start = performance.now();
    const most = t.pos + 200 * (t.moves.length + 1);
    if (panelShows === null)
      panelShows = {line: log.line, col: log.col, version: log.version};
    t.jumping = true;
    bufferOutput(true);
    let alive = true;
    try {
      while (alive && (t.moves.length > 0 || program.moving()) && t.pos < most)
        alive = advance(false);
    } finally {
      if (!alive || t.pos === 0) {
        finishJump(start);
      } else {
        t.jumping = false;
        goTo(t.pos, true);        // the last frame drawn, from a saved state
      }
    }
  }

  function lastMoveIndex() {
    let i = t.next - 1;
    while (i >= 0 && !t.events[i].started)
      i--;
    return i;
  }

  // The key to take back: the one that ended the program (Esc), else the last move.
  function undoIndex() {
    return t.ended ? t.next - 1 : lastMoveIndex();
  }

  // The first event of the move that events[i] belongs to: of its turn or
  // revolve in a sequence, or the whole sequence with the key that led it
  // (Scramble's reset) where the sequence is undone as one.
  function moveStart(i) {
    const {group, move} = t.events[i];
    if (group === undefined)
      return i;
    const inMove = group.whole ? (e) => e.group === group || e === group.lead
      : (e) => e.group === group && e.move === move;
    let first = i;
    for (let j = i - 1; j >= 0; j--) {
      if (inMove(t.events[j]))
        first = j;
    }
    return first;
  }

  function canUndo() {
    return undoIndex() >= 0;
  }

  // Back to the frame where the last move that moved something began (a
  // move of the notation: every key of a turn (x,y), or a whole Scramble or
  // Solve), or to the key that ended the program, without it and without what
  // followed; the page pauses there.
  function undo() {
    const last = undoIndex();
    if (last < 0)
      return false;
    const i = t.ended ? last : moveStart(last);
    const frame = t.events[i].frame;
    t.redoTails.push({index: i, events: t.events.slice(i), end: t.end, pos: t.pos});
    pause();
    t.ended = false;
    t.moves = [];
    t.events.length = i;
    forgetRestsAfter(frame);
    t.end = frame;
    dropSavedAfter(frame);
    goTo(frame, true).then(() => log.cut());
    return true;
  }

  // The last undone tail back, and its position.
  function redo() {
    const tail = t.redoTails.pop();
    if (!tail || t.ended)
      return false;
    pause();
    t.events.length = tail.index;
    for (const event of tail.events)      // one by one: a tail may hold millions
      t.events.push(event);
    dropSavedAfter(tail.events[0].frame);
    t.end = tail.end;
    goTo(tail.pos, true);
    return true;
  }

  // ---- the cycle ----

  let frameRequest = 0;

  // Many keys before one frame go in slices, the rest after the page has had
  // its turn, so that it keeps answering; no frame runs until all are in.
  const sliceChannel = new MessageChannel();
  sliceChannel.port1.onmessage = () => {
    if (t.playing && !t.ended)
      tick();
  };

  // False when keys are still due: they go on soon.
  function keysDelivered() {
    if (!keysDue())
      return true;
    hooks.changed();
    sliceChannel.port2.postMessage(null);
    return false;
  }

  // One animation frame while playing: one drawn frame.
  function tick() {
    frameRequest = 0;
    if (!t.playing || t.ended)
      return;
    if (!deliverDue(KeySliceMs)) {
      hooks.ended();
      return;
    }
    if (!keysDelivered())
      return;
    if (!advance(true, KeySliceMs)) {
      hooks.ended();
      return;
    }
    if (!keysDelivered())
      return;
    if (t.stopAt !== null && t.pos >= t.stopAt) {
      t.stopAt = null;
      t.playing = false;
      t.stoppedByAddress = true;
    }
    hooks.changed();
    if (t.playing)
      frameRequest = requestAnimationFrame(tick);
  }

  function play() {
    if (t.ended || t.playing)
      return;
    t.playing = true;
    t.stoppedByAddress = false;
    hooks.changed();
    frameRequest = requestAnimationFrame(tick);
  }

  function pause() {
    if (!t.playing)
      return;
    t.playing = false;
    if (!deliverDue())            // a run of keys cut into slices ends here
      hooks.ended();
    cancelAnimationFrame(frameRequest);
    frameRequest = 0;
    hooks.changed();
  }

  // One frame forward drawn as it comes, or a jump.
  function step(frames) {
    pause();
    const target = t.pos + frames;
    if (target < 0 || t.ended)
      return;
    if (frames === 1) {
      if (!advance(true))
        hooks.ended();
      hooks.changed();
      return;
    }
    goTo(target);
  }

  // Frame 0: the text printed so far (the banner) and the keys before the first frame.
  function start(script, startBytes) {
    for (const byte of startBytes)
      log.add(byte);
    t.events = script.keys.map((k) => ({...k}));
    t.end = 0;
    t.stopAt = script.frames;
    t.startLines = log.lines.slice();
    t.saved = [{frame: 0, state: null, log: log.point()}];
    if (!deliverDue(t.stopAt === 0 ? Infinity : KeySliceMs)) {
      hooks.ended();
      return false;
    }
    return true;
  }

  // The events recorded up to the newest frame, for a link.
  function recorded() {
    return t.events.filter((e) => e.frame <= t.end).map(({started, restAt, group, move, fromSolved, ...event}) => event);
  }

  // The keys delivered so far that moved something, since the last reset key
  // or the last move that started from the solved puzzle.
  // A sequence that passes through a turned solved puzzle counts on: it
  // starts the count again only where it starts from the solved puzzle.
  function handMoves() {
    const keys = [];
    const sequences = new Set();  // the sequences whose first key has come
    for (let i = 0; i < t.next; i++) {
      const e = t.events[i];
      const inSequence = e.group !== undefined && sequences.has(e.group);
      if (e.group !== undefined)
        sequences.add(e.group);
      if (resetKeys.has(e.code) || (e.fromSolved && !inSequence))
        keys.length = 0;
      if (e.started)
        keys.push(e.code);
    }
    return keys;
  }

  Object.assign(t, {printBytes, goTo, cancelJump, input, playMoves, toMovesEnd, undo, redo, canUndo, play, pause, step, start,
                    recorded, handMoves, atHead, program});
  return t;
}
