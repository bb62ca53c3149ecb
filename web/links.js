// links.js -- the page's address: the script it runs, the session it replays
//
// Parameters:
//   key=N:C     C after exactly N frames (one character, or esc); repeatable
//   frames=N    run N frames, then stop there (paused)
//   keys=LIST   a recorded session's events, as "Copy link" writes them
//   at=N        open paused at frame N (the recording run to N at once)
//   end=N       the recording's newest frame (else the later of at and the last event)
//   moves=SEQ   a move sequence in the notation, each move sent when no piece moves
//   view=Y,P    the page's camera turned by Y degrees left-right and P up-down (drag.js)
//   palette=P   the colours the pieces are drawn in (colours.js); drawing only
//
// LIST is a comma-separated list of entries, oldest first. An entry is the
// number of frames since the previous entry's frame (the first: since frame 0;
// no digits for 0) followed by the event: one character from A-Z a-z 0-9 - . _
// as it is, "esc", or "~XX" for any other byte in two hex digits. So
// "p,m,163,21,305" is p and m before the first frame, 3 after 16 frames, 1
// after 18, 5 after 48. An event of another kind than a key is written
// "(tag:payload)" after its digits; eventKinds names the kinds known.
//
// Nothing here reads the page: the longest run (the program's own, which the
// build puts into the page) and the address come in as arguments. The
// address is read before the program loads, so Esc stands in what it gives
// by its role ({role: 'esc'}) until withKeyCodes, and the program (program.js)
// tells its code.
import {colours} from './colours.js';
import {camera} from './drag.js';
import {keyOf} from './program.js';

const Literal = /^[A-Za-z0-9._-]$/;
const MaxListLength = 2097152;    // keys=: the longest address that the browser takes
export const MaxMovesLength = 100000;   // a move sequence of the address or the move field
const MaxShown = 80;              // an echoed value in a message, at most, then "..."

// ---- what a message echoes ----

// Bytes that have a letter of their own, as the replay writes them.
const LetterEscapes = {7: 'a', 8: 'b', 9: 't', 10: 'n', 11: 'v', 12: 'f', 13: 'r', 92: '\\'};

function isControl(code) {
  return code < 32 || code === 127;
}

// A value as a message shows it: its first 80 characters, then "...";
// control characters as escapes (\n, \000), as the replay writes them.
export function shown(text) {
  const chars = Array.from(text.length > 4 * MaxShown ? text.slice(0, 4 * MaxShown) : text);
  const cut = chars.length > MaxShown ? chars.slice(0, MaxShown) : chars;
  const escaped = cut.map((c) => {
    const code = c.charCodeAt(0);
    if (LetterEscapes[code] !== undefined)
      return '\\' + LetterEscapes[code];
    return isControl(code) ? '\\' + code.toString(8).padStart(3, '0') : c;
  });
  return escaped.join('') + (cut.length < chars.length ? '...' : '');
}

// The fault of a move sequence's text before the notation reads it, or
// null: too long, or a control character (the notation's blanks are the
// space and the tab), named with its column.
export function movesFault(text) {
  if (text.length > MaxMovesLength)
    return `longer than ${MaxMovesLength} characters, the most a sequence has here`;
  let column = 0;
  for (const c of text) {
    column++;
    const code = c.charCodeAt(0);
    if (isControl(code) && c !== '\t')
      return `column ${column}: the control character ${shown(c)} is not part of the notation`;
  }
  return null;
}

// Event kinds other than keys, by tag (lower-case letters): {decode(payload)
// -> event fields or {error}, encode(event) -> payload (no commas, brackets,
// & or #), apply(event) when the timeline delivers it}. Another part of the
// page adds its kinds here before the address is read.
export const eventKinds = {};

function parseCount(text, maxFrames) {
  if (!/^[0-9]+$/.test(text) || Number(text) > maxFrames)
    return null;
  return Number(text);
}

// ---- keys=LIST ----

// When esc after frame N ends the run, as the replay says it.
export function runEndText(frame) {
  return frame === 0 ? 'before frame 1' : `after frame ${frame}`;
}

// Esc is no literal character: the program is asked only for the others.
function encodeKey(code) {
  const c = String.fromCharCode(code);
  if (Literal.test(c))
    return c;
  return code === keyOf('esc') ? 'esc' : '~' + code.toString(16).padStart(2, '0');
}

function encodeEvent(event) {
  if (event.role !== undefined)         // as read, before the program tells its code
    return event.role;
  if (event.kind === undefined)
    return encodeKey(event.code);
  const kind = eventKinds[event.kind];
  return `(${event.kind}:${kind.encode(event)})`;
}

// Events [{frame, code}, {frame, role} or {frame, kind, ...}] in frame order -> LIST.
export function writeEvents(events) {
  let last = 0;
  return events.map((event) => {
    const delta = event.frame - last;
    last = event.frame;
    return (delta === 0 ? '' : String(delta)) + encodeEvent(event);
  }).join(',');
}

// One entry's event without its digits -> event fields or {error}.
function decodeEvent(text) {
  if (text === 'esc')
    return {role: 'esc'};
  if (/^~[0-9a-fA-F]{2}$/.test(text))
    return {code: parseInt(text.slice(1), 16)};
  if (text.length === 1 && Literal.test(text))
    return {code: text.charCodeAt(0)};
  const tagged = /^\(([a-z]+):([^()]*)\)$/.exec(text);
  if (tagged) {
    const kind = eventKinds[tagged[1]];
    if (!kind)
      return {error: `unknown event kind '${tagged[1]}'`};
    const event = kind.decode(tagged[2]);
    return event.error ? event : {...event, kind: tagged[1]};
  }
  return {error: 'expected one of A-Z a-z 0-9 - . _, esc or ~XX after the frames'};
}

// LIST -> {events} or {error}; no frame beyond maxFrames.
export function parseEvents(list, maxFrames) {
  const events = [];
  if (list === '')
    return {events};
  if (list.length > MaxListLength)
    return {error: `keys: longer than ${MaxListLength} characters, the most an address holds`};
  let frame = 0;
  let esc = null;                 // the entry with esc: it ends the run
  for (const [i, entry] of list.split(',').entries()) {
    const where = `keys: entry ${i + 1} '${shown(entry)}'`;
    if (esc !== null)
      return {error: `${where}: comes after entry ${esc.place} '${shown(esc.entry)}', which ends the run ${runEndText(esc.frame)}`};
    // The digits are the frames, but a digit key is the entry's last character.
    let digits = /^[0-9]*/.exec(entry)[0];
    if (digits === entry)
      digits = entry.slice(0, -1);
    const delta = digits === '' ? 0 : parseCount(digits, maxFrames);
    if (delta === null || frame + delta > maxFrames)
      return {error: `${where}: frame beyond ${maxFrames}`};
    const event = decodeEvent(entry.slice(digits.length));
    if (event.error)
      return {error: `${where}: ${event.error}`};
    frame += delta;
    events.push({frame, ...event});
    if (event.role === 'esc')
      esc = {place: i + 1, entry, frame};
  }
  return {events};
}

// ---- the whole address ----

// The address's query (location.search), with no frame beyond maxFrames ->
// {keys, frames, at, end, moves, link, view, palette} or {error}.
//   keys: [{frame, code} or {frame, role}] by frame (same frame: in the order given)
//   frames: stop after this frame, or null; at: open paused here, or null
//   end: the recording's newest frame, or null; moves: notation text, or null
//   palette: a palette's name, or null (the program tells which it has)
//   link: the keys came from keys= (a recorded session, not a script)
export function parseAddress(search, maxFrames) {
  const range = `not a whole number from 0 to ${maxFrames}`;
  const seen = new Set();
  const result = {keys: [], frames: null, at: null, end: null, moves: null, link: false, view: null, palette: null};
  const scriptKeys = [];
  for (const [name, value] of new URLSearchParams(search)) {
    if (name !== 'key' && seen.has(name))
      return {error: `${name}=${shown(value)}: ${name} given more than once`};
    seen.add(name);
    if (name === 'frames' || name === 'at' || name === 'end') {
      result[name] = parseCount(value, maxFrames);
      if (result[name] === null)
        return {error: `${name}=${shown(value)}: ${range}`};
    } else if (name === 'key') {
      const colon = value.indexOf(':');
      if (colon < 0)
        return {error: `key=${shown(value)}: expected N:C`};
      const frame = value.slice(0, colon);
      const key = value.slice(colon + 1);
      const after = parseCount(frame, maxFrames);
      if (after === null)
        return {error: `key=${shown(value)}: frame '${shown(frame)}' is ${range}`};
      let event = null;
      if (key === 'esc')
        event = {role: 'esc'};
      else if (key.length === 1 && key.charCodeAt(0) < 256)
        event = {code: key.charCodeAt(0)};
      if (event === null)
        return {error: `key=${shown(value)}: unknown key '${shown(key)}' (one character or esc)`};
      scriptKeys.push({frame: after, ...event, text: value});
    } else if (name === 'keys') {
      const parsed = parseEvents(value, maxFrames);
      if (parsed.error)
        return parsed;
      result.keys = parsed.events;
      result.link = true;
    } else if (name === 'moves') {
      const fault = movesFault(value);
      if (fault)
        return {error: `moves=${shown(value)}: ${fault}`};
      result.moves = value;
    } else if (name === 'view') {
      result.view = camera.parse(value);
      if (result.view === null)
        return {error: `view=${shown(value)}: expected YAW,PITCH in degrees, at most one decimal`};
    } else if (name === 'palette') {
      if (!/^[a-z]+$/.test(value))
        return {error: `palette=${shown(value)}: expected a palette's name`};
      result.palette = value;
    } else {
      return {error: `unknown parameter '${shown(name)}' (only key=N:C, frames=N, keys=LIST, at=N, end=N, moves=SEQ, view=Y,P and palette=P)`};
    }
  }
  if (result.link && scriptKeys.length > 0)
    return {error: 'key= and keys= do not mix: one list of keys'};
  if (result.frames !== null && result.at !== null)
    return {error: 'frames= and at= do not mix: one frame to stop at'};
  if (result.end !== null && result.at === null)
    return {error: `end=${result.end}: only with keys= and at=`};
  if (result.moves !== null && result.at !== null)
    return {error: 'moves= and at= do not mix: a link holds its moves as keys'};
  for (const key of scriptKeys) {
    if (result.frames !== null && key.frame > result.frames)
      return {error: `key=${shown(key.text)}: frame ${key.frame} is beyond frames=${result.frames}`};
  }
  if (!result.link) {
    scriptKeys.sort((a, b) => a.frame - b.frame);     // stable: same frame in the order given
    const esc = scriptKeys.findIndex((key) => key.role === 'esc');
    if (esc >= 0 && esc < scriptKeys.length - 1) {
      const [end, after] = [scriptKeys[esc], scriptKeys[esc + 1]];
      return {error: `key=${shown(after.text)}: comes after key=${shown(end.text)}, which ends the run ${runEndText(end.frame)}`};
    }
    result.keys = scriptKeys.map(({text, ...event}) => event);
  }
  const last = result.keys.length ? result.keys[result.keys.length - 1].frame : 0;
  if (result.end !== null && (result.end < last || (result.at !== null && result.end < result.at)))
    return {error: `end=${result.end}: before the last event (frame ${last}) or at=`};
  if (result.link && result.frames !== null && last > result.frames)
    return {error: `keys: an event at frame ${last} is beyond frames=${result.frames}`};
  return result;
}

// The address of this page for a session: its events up to end, shown at frame at.
export function writeAddress(location, events, at, end) {
  const last = events.length ? events[events.length - 1].frame : 0;
  let query = `?keys=${writeEvents(events)}&at=${at}`;
  if (end > Math.max(at, last))
    query += `&end=${end}`;
  return location.origin + location.pathname + query + drawingQuery();
}

// The parameters of how the session is drawn, as the links carry them.
export function drawingQuery() {
  return (camera.turned() ? `&view=${camera.text()}` : '') + (colours.chosen() ? `&palette=${colours.name}` : '');
}

// Events as parseAddress gives them, each key by its code, once the program
// has loaded: {frame, role} -> {frame, code}.
export function withKeyCodes(events) {
  return events.map(({role, ...event}) => (role === undefined ? event : {...event, code: keyOf(role)}));
}
