// player-element.js -- <vantor-player>: a session of the program in any page
//
// Each element is a player of its own: a timeline (timeline.js) over a
// session of the one program that all players of the page share
// (shared-program.js), its picture copied into the element's own canvas.
// Its attributes are the links' parameters of the same names (links.js reads
// them, so that a player and the page agree on every value): moves, keys, at,
// end, view and palette; and controls (the transport and the move list),
// console (the console panel), autoplay, loop; controls="transport" leaves
// the move list out.
//
// A player opens at frame `at` when given, else at its first frame; it plays
// with autoplay or play(). Its end is frame `end` when given, else the first
// frame at which its keys and moves are in and no piece moves; there it stops
// and says so with an `end` event, or with loop goes on from the start.
//
// The moves of the move list are the move keys of its session in their order,
// from 1: those of `keys`, then those of `moves`. Move k starts in the frame
// after its key went in: goToMove(k) goes to that frame (0: frame 0), and each
// move that starts while the player plays, steps or jumps forward fires a
// `move` event with {index, notation}.
import {makeConsole} from './console.js';
import {frameReadout} from './frame_readout.js';
import {parseAddress, withKeyCodes} from './links.js';
import {sequenceInfo} from './moves_list.js';
import {keyOf, MoveRoles} from './program.js';
import {loadProgram, openSession, programStart} from './shared-program.js';
import {createTimeline} from './timeline.js';

const SessionAttributes = ['moves', 'keys', 'at', 'end', 'view', 'palette'];
const SwitchAttributes = ['controls', 'console', 'autoplay', 'loop'];
const PanelLines = 20000;         // console lines a player's panel keeps, as the page's does
const SearchStep = 256;           // frames run at a time to find a move not yet played

const Style = `
:host { display: block; max-width: 800px; font-family: system-ui, sans-serif; color: #1a1a1a; }
:host([hidden]) { display: none; }
canvas { display: block; width: 100%; height: auto; aspect-ratio: 4 / 3; background: #1a1a1a; }
.transport { display: flex; gap: 0.3rem; align-items: center; margin-top: 0.3rem; flex-wrap: wrap; }
.transport input { flex: 1 1 8rem; min-width: 0; }
output { font-variant-numeric: tabular-nums; min-width: 9rem; }
ol { display: flex; flex-wrap: wrap; gap: 0.2rem; list-style: none; margin: 0.3rem 0 0; padding: 0; }
ol button { font-family: ui-monospace, monospace; }
ol button[aria-current] { background: #1a1a1a; color: #fff; }
button:focus-visible, input:focus-visible, .console:focus-visible { outline: 3px solid #3b7de0; outline-offset: 1px; }
.console { height: 12rem; overflow: auto; margin: 0.3rem 0 0; padding: 0.3rem; background: #fff;
           font-family: ui-monospace, monospace; font-size: 0.8rem; white-space: pre; border: 1px solid #767676; }
.message:empty { display: none; }
.message { margin: 0.3rem 0 0; }
[hidden] { display: none !important; }
`;

// The folder of the players' scripts: the program is there too.
const programBase = new URL('./', import.meta.url).href;

function button(parent, text, onClick) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  b.addEventListener('click', onClick);
  parent.appendChild(b);
  return b;
}

export class VantorPlayer extends HTMLElement {
  static get observedAttributes() {
    return [...SessionAttributes, ...SwitchAttributes];
  }

  constructor() {
    super();
    this.internals = this.attachInternals();
    this.internals.role = 'figure';           // an author's role attribute goes before it
    this.internals.ariaLabel = 'Puzzle player';
    const root = this.attachShadow({mode: 'open'});
    const style = document.createElement('style');
    style.textContent = Style;
    this.picture = document.createElement('canvas');
    this.picture.width = 800;
    this.picture.height = 600;
    this.picture.setAttribute('role', 'img');
    this.picture.setAttribute('aria-label', 'The puzzle');
    this.message = document.createElement('p');
    this.message.className = 'message';
    this.message.setAttribute('role', 'status');
    this.controlsBox = document.createElement('div');
    this.makeControls();
    this.consoleBox = document.createElement('div');
    this.consolePanel = document.createElement('div');
    this.consolePanel.className = 'console';
    this.consolePanel.setAttribute('role', 'log');
    this.consolePanel.tabIndex = 0;
    this.consolePanel.setAttribute('aria-label', "The program's console text");
    this.consoleNote = document.createElement('span');
    this.consoleBox.append(this.consoleNote, this.consolePanel);
    root.append(style, this.picture, this.controlsBox, this.consoleBox, this.message);
    this.context = this.picture.getContext('2d');
    this.session = null;          // {calls, timeline, console, ...} once it runs
    this.connected = false;
    this.restartQueued = false;
    this.shownMove = 0;           // the current move as the last refresh saw it
    this.quiet = false;           // a jump back: no move events
    this.updateSwitches();
  }

  // ---- attributes, reflected as properties ----

  updateSwitches() {
    this.controlsBox.hidden = !this.hasAttribute('controls');
    this.moveList.hidden = this.getAttribute('controls') === 'transport';     // the transport only
    this.consoleBox.hidden = !this.hasAttribute('console');
  }

  attributeChangedCallback(name, before, after) {
    if (before === after)
      return;
    if (SwitchAttributes.includes(name)) {
      this.updateSwitches();
      return;
    }
    if (this.session && !this.restartQueued) {      // a new session, once all of a script's changes are in
      this.restartQueued = true;
      queueMicrotask(() => {
        this.restartQueued = false;
        if (this.connected)
          this.begin();
      });
    }
  }

  connectedCallback() {
    if (this.connected)
      return;
    this.connected = true;
    if (this.session)
      this.refresh();
    else
      this.begin();
  }

  // Timers and the program's state go; the element may come back later.
  disconnectedCallback() {
    this.connected = false;
    this.endSession();
  }

  endSession() {
    if (!this.session)
      return;
    this.session.timeline.pause();
    this.session.release();
    this.session = null;
  }

  // ---- the session ----

  // The attributes as a link's query: the same parameters, the same checks.
  query() {
    const query = new URLSearchParams();
    for (const name of SessionAttributes) {
      if (this.hasAttribute(name))
        query.set(name, this.getAttribute(name));
    }
    return '?' + query.toString();
  }

  begin() {
    this.endSession();
    const token = {};
    this.beginning = token;
    this.showMessage('Loading the program…');
    loadProgram(programBase).then((shared) => {
      if (this.beginning === token && this.connected)
        this.start(shared);
    }, (error) => this.showMessage(`The player cannot start: ${error.message}.`));
  }

  showMessage(text) {
    this.message.textContent = text;
  }

  refuse(text) {
    this.showMessage(`vantor-player: ${text}; nothing plays.`);
    this.context.clearRect(0, 0, this.picture.width, this.picture.height);
  }

  start(shared) {
    const script = parseAddress(this.query(), shared.runLimit());
    if (script.error) {
      this.refuse(script.error);
      return;
    }
    const keys = withKeyCodes(script.keys);
    if (keys.some((event) => event.code === keyOf('esc'))) {
      this.refuse('keys: esc would end the program of every player of the page');
      return;
    }
    const palette = script.palette === null ? 0 : shared.palettes().indexOf(script.palette);
    if (palette < 0) {
      this.refuse(`palette=${script.palette}: no such palette (${shared.palettes().join(', ')})`);
      return;
    }
    let moves = null;
    if (script.moves !== null) {
      moves = shared.read(script.moves);
      if (moves.error) {
        this.refuse(`moves=${script.moves}: ${moves.error}`);
        return;
      }
    }
    this.showMessage('');
    const own = {
      print: (bytes) => {
        if (this.session)
          this.session.timeline.printBytes(bytes);
      },
      drew: (canvas) => this.context.drawImage(canvas, 0, 0),
    };
    const calls = openSession(shared, own);
    calls.setPalette(palette);
    if (script.view)
      calls.setCamera(script.view.yaw, script.view.pitch);
    const panel = this.makePanel();
    const timeline = createTimeline(calls, {
      print: (bytes) => panel.write(bytes),
      resetConsole: (shown) => panel.reset(shown),
      changed: () => this.refresh(),
      ended: () => this.refresh(),
      refused: (info, place, frame) => this.showMessage(`${info.source}: move ${place} of ${info.count} ` +
        `refused before frame ${frame}: the cut plane is blocked.`),
    }, PanelLines);
    const moveKeys = new Set(MoveRoles.map(keyOf));
    const session = {
      calls, timeline, panel, script, moveKeys, release: own.release,
      scriptMoves: moves ? moves.keys.length : 0,
      movesBefore: keys.filter((event) => moveKeys.has(event.code)).length,
      endFrame: script.end,
    };
    this.session = session;
    this.shownMove = 0;
    panel.write(programStart());
    timeline.start({...script, keys, frames: null}, Array.from(programStart()));
    if (moves)
      timeline.playMoves(moves.keys, sequenceInfo(calls, 'moves=', moves.keys, moves.columns), true);   // as the page's moves=
    this.makeMoveList();
    if (script.at !== null) {
      timeline.end = Math.max(script.end ?? 0, script.at, keys.length ? keys[keys.length - 1].frame : 0);
      timeline.goTo(script.at);
    } else if (!this.hasAttribute('autoplay')) {
      timeline.goTo(1);
    }
    this.refresh();
    if (this.hasAttribute('autoplay'))
      timeline.play();
  }

  makePanel() {
    this.consolePanel.replaceChildren();
    return makeConsole(this.consolePanel, this.consoleNote, PanelLines);
  }

  // ---- the controls ----

  makeControls() {
    const transport = document.createElement('div');
    transport.className = 'transport';
    this.startButton = button(transport, '⏮ Start', () => this.goToFrame(0));
    this.backButton = button(transport, '◀ Back', () => this.session && this.session.timeline.step(-1));
    this.playButton = button(transport, '▶ Play', () => (this.playing ? this.pause() : this.play()));
    this.forwardButton = button(transport, 'Forward ▶', () => this.session && this.session.timeline.step(1));
    this.endButton = button(transport, 'End ⏭', () => this.goToEnd());
    for (const [control, title] of [[this.startButton, 'To frame 0'], [this.backButton, 'One frame back'],
      [this.forwardButton, 'One frame forward'], [this.endButton, 'To the end']])
      control.title = title;
    this.slider = document.createElement('input');
    this.slider.type = 'range';
    this.slider.min = '0';
    this.slider.step = '1';
    this.slider.setAttribute('aria-label', 'Frame');
    this.slider.addEventListener('input', () => this.goToFrame(Number(this.slider.value)));
    this.frameText = document.createElement('output');
    this.showFrame = frameReadout(this.slider, this.frameText.appendChild(document.createTextNode('')));
    transport.append(this.slider, this.frameText);
    this.moveList = document.createElement('ol');
    this.moveList.setAttribute('aria-label', 'Moves');
    this.controlsBox.append(transport, this.moveList);
  }

  // The move list: every move key of the session, in the notation.
  makeMoveList() {
    const {calls, timeline, moveKeys} = this.session;
    const codes = timeline.events.filter((event) => moveKeys.has(event.code)).map((event) => event.code)
      .concat(timeline.moves);
    this.moveButtons = codes.map((code, i) => {
      const item = document.createElement('li');
      const b = button(item, calls.notation([code]), () => this.goToMove(i + 1));
      b.title = `Move ${i + 1}`;
      return item;
    }).map((item) => item.firstChild);
    this.moveList.replaceChildren(...this.moveButtons.map((b) => b.parentNode));
  }

  // The move key events of the session so far, in order.
  moveEvents() {
    const {timeline, moveKeys} = this.session;
    return timeline.events.filter((event) => moveKeys.has(event.code));
  }

  currentMove() {
    const {timeline, moveKeys} = this.session;
    let count = 0;
    for (let i = 0; i < timeline.next && timeline.events[i].frame < timeline.pos; i++)
      count += moveKeys.has(timeline.events[i].code) ? 1 : 0;
    return count;
  }

  moveCount() {
    return this.session.movesBefore + this.session.scriptMoves;
  }

  // The frame at which the session ends, once it is known; else null.
  finished() {
    const {timeline, endFrame} = this.session;
    if (endFrame !== null)
      return timeline.pos >= endFrame;
    return timeline.moves.length === 0 && timeline.next === timeline.events.length && !timeline.program.moving();
  }

  refresh() {
    const session = this.session;
    if (!session)
      return;
    const {timeline} = session;
    const current = this.currentMove();
    if (!this.quiet) {
      for (let index = this.shownMove + 1; index <= current; index++) {
        const code = this.moveEvents()[index - 1].code;
        this.dispatchEvent(new CustomEvent('move', {detail: {index, notation: session.calls.notation([code])}}));
      }
      this.shownMove = current;
    }
    for (const [i, b] of (this.moveButtons || []).entries()) {
      if (i + 1 === current)
        b.setAttribute('aria-current', 'step');
      else if (b.hasAttribute('aria-current'))
        b.removeAttribute('aria-current');
    }
    this.showFrame(timeline);
    const play = timeline.playing ? '⏸ Pause' : '▶ Play';
    if (this.playButton.textContent !== play)
      this.playButton.textContent = play;
    this.backButton.disabled = this.startButton.disabled = timeline.pos === 0;
    if (timeline.playing && this.finished())
      this.reachedEnd();
  }

  // Stopped at the end; with loop, playing again from the start once this frame's turn is over.
  reachedEnd() {
    const session = this.session;
    session.timeline.pause();
    this.dispatchEvent(new CustomEvent('end'));
    if (this.hasAttribute('loop')) {
      queueMicrotask(() => {
        if (this.session !== session)
          return;
        this.goToFrame(0);
        session.timeline.play();
      });
    }
  }

  // ---- the API ----

  // The frame shown, and the move under way there (0: none yet).
  get frame() {
    return this.session ? this.session.timeline.pos : 0;
  }

  get move() {
    return this.session ? this.currentMove() : 0;
  }

  get playing() {
    return Boolean(this.session && this.session.timeline.playing);
  }

  play() {
    if (!this.session)
      return;
    if (this.finished())
      this.goToFrame(0);
    this.session.timeline.play();
  }

  pause() {
    if (this.session)
      this.session.timeline.pause();
  }

  goToFrame(frame) {
    if (!this.session)
      return;
    const {timeline} = this.session;
    timeline.pause();
    const target = Math.max(0, Math.trunc(Number(frame)) || 0);
    this.quiet = target < timeline.pos;       // no move starts on the way back
    timeline.goTo(target);
    if (this.quiet)
      this.shownMove = this.currentMove();
    this.quiet = false;
    this.refresh();
  }

  // The frame where move k starts, the frames run ahead until its key has gone in when it has not yet.
  goToMove(k) {
    if (!this.session)
      return;
    const {timeline} = this.session;
    const index = Math.min(Math.max(0, Math.trunc(Number(k)) || 0), this.moveCount());
    if (index === 0) {
      this.goToFrame(0);
      return;
    }
    timeline.pause();
    while (this.moveEvents().length < index && timeline.moves.length > 0 && !timeline.ended)
      timeline.goTo(timeline.end + SearchStep);
    const event = this.moveEvents()[index - 1];
    if (event)
      this.goToFrame(event.frame + 1);
  }

  // The end as finished() tells it, the frames run ahead when it has not come yet.
  goToEnd() {
    if (!this.session)
      return;
    const {timeline, endFrame} = this.session;
    timeline.pause();
    if (endFrame !== null) {
      this.goToFrame(endFrame);
      return;
    }
    timeline.goTo(timeline.end);
    while (!this.finished() && !timeline.ended)
      timeline.step(1);
    this.refresh();
  }
}

// Reflected attributes: the session's as text, the switches as booleans.
for (const name of SessionAttributes) {
  Object.defineProperty(VantorPlayer.prototype, name, {
    get() { return this.getAttribute(name); },
    set(value) {
      if (value === null || value === undefined)
        this.removeAttribute(name);
      else
        this.setAttribute(name, String(value));
    },
  });
}
for (const name of SwitchAttributes) {
  Object.defineProperty(VantorPlayer.prototype, name, {
    get() { return this.hasAttribute(name); },
    set(value) { this.toggleAttribute(name, Boolean(value)); },
  });
}

if (!customElements.get('vantor-player'))
  customElements.define('vantor-player', VantorPlayer);
