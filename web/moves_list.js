// moves_list.js -- the session's moves as a list beside the timeline
//
// A move is one item of the notation: a turn (x,y) with the keys of both its
// layers, or a revolve '/'. A sequence (typed, from the address, Scramble,
// Solve) names its moves as it starts (sequenceInfo), and each key it sends
// carries its move into the recording (timeline.js); every key by hand that
// moved something is a move of its own, and those between two sequences are
// one group. The list marks the move playing or last played
// (aria-current="step"), and within a turn the layer that turns; a move's
// button goes to the frame where it ends. The same frames are the slider's
// marks and the stops of the steps by a move.
import {keysOf} from './program.js';

const GroupNames = {moves: 'typed', 'moves=': 'from the address', scramble: 'Scramble', solve: 'Solve'};
const HandName = 'by hand';

// The moves of a read sequence, each the keys of one turn or revolve (a
// turn's keys share its column), for timeline.playMoves. Scramble and Solve
// are undone as one.
export function sequenceInfo(puzzle, source, keys, columns) {
  const moves = [];
  const moveOf = [];
  keys.forEach((code, i) => {
    if (i === 0 || columns[i] !== columns[i - 1])
      moves.push({keys: []});
    moves[moves.length - 1].keys.push(code);
    moveOf.push(moves.length - 1);
  });
  for (const move of moves)
    move.text = puzzle.notation(move.keys);
  const group = {name: GroupNames[source], moves, whole: source === 'scramble' || source === 'solve', lead: null};
  return {source, count: keys.length, columns, moveOf, group};
}

// How many of a sequence's moves have had all their keys sent.
export function movesDone(info) {
  return info.sent >= info.count ? info.group.moves.length : info.moveOf[info.sent];
}

// The list's items from the recording: {group, move, text, first, last, end,
// pending}, first and last the indices of the move's keys in the events,
// end the frame where it ends (undefined while it has not ended).
function itemsOf(timeline, notation) {
  const items = [];
  const events = timeline.events;
  let hand = null;
  for (let i = 0; i < events.length && events[i].frame <= timeline.end; i++) {
    const e = events[i];
    const last = items[items.length - 1];
    if (e.group !== undefined) {
      hand = null;
      if (last && last.group === e.group && last.move === e.move)
        last.last = i;
      else
        items.push({group: e.group, move: e.move, text: e.group.moves[e.move].text, first: i, last: i});
    } else if (e.started) {
      hand = hand || {name: HandName};
      items.push({group: hand, text: notation([e.code]), first: i, last: i});
    }
  }
  for (const item of items) {
    const e = events[item.last];
    item.end = e.started ? e.restAt : e.frame;      // a refused revolve ends where it came
  }
  return [...items, ...pendingItems(timeline, items[items.length - 1])];
}

// The moves of the sequence still playing that have sent no key yet.
function pendingItems(timeline, last) {
  const info = timeline.movesInfo;
  if (timeline.moves.length === 0 || info === null || timeline.pos < timeline.end)
    return [];
  let move = info.moveOf[info.sent];
  if (last && last.group === info.group && last.move === move)
    move++;
  return info.group.moves.slice(move).map((m, i) => ({group: info.group, move: move + i, text: m.text, pending: true}));
}

// A turn's text with each layer's number in a span of its own.
function moveContent(text) {
  const turn = /^\((-?\d+),(-?\d+)\)$/.exec(text);
  if (!turn)
    return [text];
  const layer = (name, steps) => {
    const span = document.createElement('span');
    span.className = name;
    span.textContent = steps;
    return span;
  };
  return ['(', layer('upper', turn[1]), ',', layer('bottom', turn[2]), ')'];
}

// section: the list's element; slider: the timeline's, for its marks.
// goTo(frame) shows a frame, paused.
export function createMovesList(section, slider, timeline, notation, goTo) {
  const heading = document.createElement('h2');
  heading.id = 'moves-heading';
  heading.textContent = 'Moves';
  const empty = document.createElement('p');
  empty.textContent = 'none yet';
  const groups = document.createElement('div');
  section.setAttribute('aria-labelledby', heading.id);
  section.replaceChildren(heading, empty, groups);
  const marks = document.createElement('datalist');
  marks.id = 'timeline-marks';
  slider.after(marks);
  slider.setAttribute('list', marks.id);

  const layers = new Map();
  for (const role of ['upper+', 'upper-'])
    keysOf(role).forEach((code) => layers.set(code, 'upper'));
  for (const role of ['bottom+', 'bottom-'])
    keysOf(role).forEach((code) => layers.set(code, 'bottom'));

  let items = [];
  let shown = '';                 // what the list shows, as a text
  let elements = [];              // each item's <li>
  let current = null;

  function build() {
    const lists = [];
    elements = items.map((item) => {
      if (lists.length === 0 || lists[lists.length - 1].group !== item.group) {
        const box = document.createElement('div');
        box.className = 'moves-group';
        const name = document.createElement('h3');
        name.textContent = item.group.name;
        const list = document.createElement('ol');
        box.append(name, list);
        groups.appendChild(box);
        lists.push({group: item.group, list});
      }
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.append(...moveContent(item.text));
      button.disabled = item.end === undefined;
      if (item.pending)
        li.className = 'pending';
      else if (item.end !== undefined)
        button.addEventListener('click', () => goTo(item.end));
      li.appendChild(button);
      lists[lists.length - 1].list.appendChild(li);
      return li;
    });
    empty.hidden = items.length > 0;
    marks.replaceChildren(...stops().map((frame) => new Option('', String(frame))));
  }

  // The frames a step by a move stops at: where the first move began, and where each ends.
  function stops() {
    const frames = new Set();
    const first = items.find((item) => !item.pending);
    if (first)
      frames.add(timeline.events[first.first].frame);
    for (const item of items) {
      if (item.end !== undefined)
        frames.add(item.end);
    }
    return [...frames].sort((a, b) => a - b);
  }

  // The move playing or last played in the picture: the last that moved
  // something from a key before the frame shown (a key at that frame goes in
  // after its picture). The layer of it that still turns is marked too.
  function currentKey() {
    const pos = timeline.pos;
    for (let i = Math.min(timeline.next, timeline.events.length) - 1; i >= 0; i--) {
      const e = timeline.events[i];
      if (e.started && e.frame < pos)
        return i;
    }
    return -1;
  }

  function markCurrent() {
    const key = currentKey();
    const index = key < 0 ? -1 : items.findIndex((item) => !item.pending && item.first <= key && key <= item.last);
    const li = index < 0 ? null : elements[index];
    if (current !== li) {
      if (current)
        current.removeAttribute('aria-current');
      if (li)
        li.setAttribute('aria-current', 'step');
      current = li;
    }
    const event = timeline.events[key];
    const turns = li !== null && !(event.restAt <= timeline.pos);
    const turning = turns ? layers.get(event.code) || 'revolve' : '';
    for (const item of elements)
      item.classList.toggle('turning', item === li && turning === 'revolve');
    for (const span of groups.querySelectorAll('span.turning'))
      span.classList.remove('turning');
    if (turning === 'upper' || turning === 'bottom')
      li.querySelector(`span.${turning}`).classList.add('turning');
  }

  function update() {
    items = itemsOf(timeline, notation);
    const text = items.map((item) => `${item.text}@${item.end}${item.pending ? '?' : ''}`).join(' ');
    if (text !== shown) {
      groups.replaceChildren();
      current = null;
      build();
      shown = text;
    }
    markCurrent();
  }

  // The frame one move back or forward from pos, or null.
  function stepFrom(pos, direction) {
    const frames = stops();
    if (direction < 0)
      return frames.filter((f) => f < pos).pop() ?? null;
    return frames.find((f) => f > pos) ?? null;
  }

  return {update, stepFrom};
}
