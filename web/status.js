// status.js -- the status line beside the canvas: frame, moves, revolve, solved
//
// The frame has a span of its own outside the live region, so that a screen
// reader announces the moves and the puzzle's state when they change, not
// every frame. Nothing here goes to the console panel: the puzzle is read
// through queries that print nothing.

const PieceKinds = ['edge', 'corner'];
const PiecesPerKind = 8;

function pieceName(code) {
  return `${PieceKinds[Math.floor(code / PiecesPerKind)]} ${code % PiecesPerKind}`;
}

function listed(names) {
  return names.length <= 1 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names[names.length - 1]}`;
}

// The puzzle's part of the line: "revolve possible" or what blocks it, solved or not.
function puzzleText(puzzle) {
  const blockers = puzzle.blockers();
  if (blockers === null)
    return 'pieces moving';
  const revolve = blockers.length === 0 ? 'revolve possible'
    : `revolve blocked by ${listed(blockers.map(pieceName))}`;
  return `${revolve} · ${puzzle.solved() ? 'solved' : 'not solved'}`;
}

// element holds the line; puzzle: {blockers() -> null or [codes], solved(),
// notation(keys) -> text}.
export function createStatusLine(element, puzzle) {
  const frame = document.createElement('span');
  frame.id = 'status-frame';
  const state = document.createElement('span');
  state.id = 'status-puzzle';
  state.setAttribute('role', 'status');
  element.replaceChildren(frame, ' · ', state);
  let shown = '';

  // Frame `pos`: every frame.
  function updateFrame(pos) {
    frame.textContent = `frame ${pos}`;
  }

  // The move keys made by hand so far and the puzzle as it stands: when they may have changed.
  function update(moveKeys) {
    const moves = (moveKeys.length && puzzle.notation(moveKeys)) || 'none';     // turns that cancel write nothing
    const text = `moves ${moves} · ${puzzleText(puzzle)}`;
    if (text !== shown) {
      state.textContent = text;
      shown = text;
    }
  }

  return {updateFrame, update};
}
