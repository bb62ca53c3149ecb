// status.js -- the status line beside the canvas: frame, moves, revolve, solved
//
// The frame has a span of its own outside the live region, so that a screen
// reader announces the moves and the puzzle's state when they change, not
// every frame. Nothing here goes to the console panel: the puzzle is read
// through queries that print nothing.
import {scrollerToEnd} from './after_layout.js';

const PieceKinds = ['edge', 'corner'];
const PiecesPerKind = 8;

function pieceName(code) {
  return `${PieceKinds[Math.floor(code / PiecesPerKind)]} ${code % PiecesPerKind}`;
}

function listed(names) {
  return names.length <= 1 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names[names.length - 1]}`;
}

// The puzzle's part of the line: "revolve possible" or what blocks it (said
// as refused just after the revolve key was refused), solved or not.
function puzzleText(puzzle, refused) {
  const blockers = puzzle.blockers();
  if (blockers === null)
    return 'pieces moving';
  const revolve = blockers.length === 0 ? 'revolve possible'
    : `${refused ? 'refused: ' : ''}revolve blocked by ${listed(blockers.map(pieceName))}`;
  return `${revolve} · ${puzzle.solved() ? 'solved' : 'not solved'}`;
}

// element holds the line; puzzle: {blockers() -> null or [codes], solved(),
// notation(keys) -> text}.
export function createStatusLine(element, puzzle) {
  const frame = document.createElement('span');
  frame.id = 'status-frame';
  const frameWords = frame.appendChild(document.createTextNode(''));     // its text changes every frame
  const state = document.createElement('span');
  state.id = 'status-puzzle';
  state.setAttribute('role', 'status');
  element.replaceChildren(frame, ' · ', state);
  const showEnd = scrollerToEnd(element);
  let shown = '';
  let refusedAt = null;           // the line without the refusal, while the revolve just refused is said
  let last = [];                  // the move keys of the last update

  function lineOf(moveKeys, refused) {
    const atRestSolved = puzzle.blockers() !== null && puzzle.solved();
    const moves = (!atRestSolved && moveKeys.length && puzzle.notation(moveKeys)) || 'none';     // turns that cancel write nothing
    return `moves ${moves} · ${puzzleText(puzzle, refused)}`;
  }

  // Frame `pos`: every frame.
  function updateFrame(pos) {
    frameWords.data = `frame ${pos}`;
  }

  function show(text) {
    if (text !== shown) {
      state.textContent = text;
      shown = text;
    }
    showEnd();        // the newest moves and the puzzle's state in view
  }

  // The move keys since the puzzle was last solved or reset, and the puzzle
  // as it stands: when they may have changed. The refusal is said until the
  // line changes.
  function update(moveKeys) {
    last = moveKeys;
    const line = lineOf(moveKeys, false);
    if (refusedAt !== null && line !== refusedAt)
      refusedAt = null;
    show(refusedAt !== null ? lineOf(moveKeys, true) : line);
  }

  // The revolve key refused now, because the cut is blocked: said at once,
  // and again when it is refused again.
  function refused(moveKeys) {
    update(moveKeys);
    refusedAt = lineOf(moveKeys, false);
    show('');
    requestAnimationFrame(() => update(last));     // a new text: a screen reader says it
  }

  return {updateFrame, update, refused};
}
