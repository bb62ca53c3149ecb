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

const MaxSaved = 1024;            // saved states at most (and frame 0's)
const FirstSpacing = 128;         // frames between saved states at first
const KeySliceMs = 10;            // while playing, the longest run of keys before the page has its turn

function isExit(e) {
  return e !== null && typeof e === 'object' && e.name === 'ExitStatus';
}

// hooks: print(bytes) a run of output to the panel, resetConsole({lines, open, dropped}),
// changed() after any change of position or recording, ended() on Esc,
// refused(moves, place, frame) for a move of a sequence that moved nothing.
// program: the program's calls (program.js).
export function createTimeline(program, hooks, panelLines) {
  const moveKeys = new Set(MoveRoles.map(keyOf));     // the turns and the revolve
  const resetKeys = new Set(keysOf('reset'));          // the puzzle back to solved
  const log = makeLog(panelLines);
  const t = {
    events: [],                   // {frame, code, started} by frame, in delivery order
    next: 0,                      // events[0 .. next) have gone in
    pos: 0,                       // frames run
    end: 0,                       // the recording's newest frame
    playing: false,
    ended: false,
    stopAt: null,                 // the address's frames=N: pause there once
    stoppedByAddress: false,      // paused there, or at a link's frame
    moves: [],                    // keys of a sequence still to send, each when at rest
    movesInfo: null,              // {source, count, columns, sent} of that sequence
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

  // A sequence's next move, when no piece moves; recorded as a key.
  function sendDueMove() {
    if (t.moves.length === 0 || !atHead() || program.moving())
      return true;
    const event = {frame: t.pos, code: t.moves.shift()};
    t.events.push(event);
    t.next++;
    const place = ++t.movesInfo.sent;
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
    saveHere();
    return deliverDue(budgetMs);
  }

  // The frames up to `frame` without drawing; false on Esc. The frames with
  // nothing due between them (no recorded key, no state to save, no move of
  // a sequence to send) run in one call of the program.
  function runQuietTo(frame) {
    while (t.pos < frame) {
      const quiet = Math.min(frame, nextEventFrame(), nextSaveFrame()) - t.pos - 1;
      if (quiet > 0 && t.moves.length === 0) {
        program.simulateFrames(quiet);
        t.pos += quiet;
        t.end = Math.max(t.end, t.pos);
        t.stale = true;
      }
      if (!advance(false))
        return false;
    }
    return true;
  }

  function nextEventFrame() {
    return t.next < t.events.length ? t.events[t.next].frame : Infinity;
  }

  function nextSaveFrame() {
    return (Math.floor(t.pos / t.spacing) + 1) * t.spacing;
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
    if (t.ended)
      hooks.ended();
    hooks.changed();
  }

  // Position `frame`: the program run to it, its picture drawn, the panel
  // holding the console text up to it. `fresh`: the current state does not
  // belong to the recording any more, so the jump starts from a saved one.
  function goTo(frame, fresh = false) {
    if (t.ended || (frame === t.pos && !fresh))
      return;
    const start = performance.now();
    if (panelShows === null)
      panelShows = {line: log.line, col: log.col, version: log.version};
    t.jumping = true;
    bufferOutput(true);
    try {
      const from = t.saved[savedIndexBefore(Math.max(frame - 1, 0))].frame;
      if (fresh || frame <= t.pos || from > t.pos + t.spacing)
        restoreFor(Math.max(frame - 1, 0));
      if (!deliverDue())
        return;
      if (frame === 0) {
        program.clearPicture();
        return;
      }
      if (runQuietTo(frame - 1))
        advance(true);
    } finally {
      finishJump(start);
    }
  }

  // ---- the recording's edits ----

  // Everything after the current position goes: events, newer saved states, console text.
  function dropTail() {
    t.events.length = t.next;
    t.end = t.pos;
    dropSavedAfter(t.pos);
    log.cut();
  }

  // A key of the person: in the past it drops what followed; then it is
  // recorded. An event of another kind: {kind, ...its fields}.
  function input(codeOrEvent) {
    if (t.ended)
      return false;
    if (!atHead())
      dropTail();
    t.redoTails = [];
    t.moves = [];
    const event = typeof codeOrEvent === 'number' ? {code: codeOrEvent} : {...codeOrEvent};
    event.frame = t.pos;
    t.events.push(event);
    t.next++;
    const alive = deliver(event);
    if (!alive)
      hooks.ended();
    hooks.changed();
    return alive;
  }

  // A sequence of move keys, sent one by one from here whenever no piece
  // moves. info: {source, count, columns} for the message of a refused move.
  function playMoves(keys, info) {
    if (t.ended)
      return;
    if (!atHead())
      dropTail();
    t.redoTails = [];
    t.moves = keys.slice();
    t.movesInfo = {...info, sent: 0};
    hooks.changed();
  }

  function lastMoveIndex() {
    let i = t.next - 1;
    while (i >= 0 && !t.events[i].started)
      i--;
    return i;
  }

  function canUndo() {
    return !t.ended && lastMoveIndex() >= 0;
  }

  // Back to the frame of the last move key that moved something, without it
  // and without what followed; the page pauses there.
  function undo() {
    const i = lastMoveIndex();
    if (i < 0 || t.ended)
      return false;
    const frame = t.events[i].frame;
    t.redoTails.push({index: i, events: t.events.slice(i), end: t.end, pos: t.pos});
    pause();
    t.moves = [];
    t.events.length = i;
    t.end = frame;
    dropSavedAfter(frame);
    goTo(frame, true);
    log.cut();
    return true;
  }

  // The last undone tail back, and its position.
  function redo() {
    const tail = t.redoTails.pop();
    if (!tail || t.ended)
      return false;
    pause();
    t.events.length = tail.index;
    t.events.push(...tail.events);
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
    return t.events.filter((e) => e.frame <= t.end).map(({started, ...event}) => event);
  }

  // The keys delivered so far that moved something, since the last reset key.
  function handMoves() {
    const keys = [];
    for (let i = 0; i < t.next; i++) {
      const e = t.events[i];
      if (resetKeys.has(e.code))
        keys.length = 0;
      else if (e.started)
        keys.push(e.code);
    }
    return keys;
  }

  Object.assign(t, {printBytes, goTo, input, playMoves, undo, redo, canUndo, play, pause, step, start,
                    recorded, handMoves, atHead, program});
  return t;
}
