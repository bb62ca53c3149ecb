// console.js -- the page's console panel: exactly the bytes the program prints
//
// The program's output arrives in runs of bytes (write). Complete lines wait
// until the next update, at most MaxLines of them: a run of keys that prints
// millions of lines between two updates keeps its newest lines and counts the
// rest as dropped, without ever joining them. Each update puts its lines into
// the panel in blocks of a few hundred lines and hands the same lines to the
// developer console as one message; the open line (after the last newline) is
// shown in a last block.
// While lines pour out, the panel is updated ten times a second, not at every
// animation frame: laying out and painting the panel is the dearest part of a
// frame that prints.
// A block knows its height in lines before it is laid out, so the scroll
// height is exact, and the panel follows the newest line for as long as the
// reader leaves it at the bottom.
import {scrollerToEnd} from './after_layout.js';
import {makeStreamDecoder} from './program.js';

// 1234567 -> "1,234,567", as toLocaleString('en') writes it, without loading
// the number formatting of the browser.
export const groupDigits = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');

// The console of one panel element and its note; returns {write, writeByte,
// reset, update, finish, text}.
export function makeConsole(panel, note, MaxLines) {
  const UpdateMs = 100;             // the shortest time between two updates of the panel
  const BlockLines = 500;           // the most lines of one block
  const openBlock = document.createElement('div');
  panel.appendChild(openBlock);
  const chunks = [];                // {block, lines}: complete lines, oldest first
  let keptLines = 0;                // complete lines in the panel
  let droppedLines = 0;
  let pending = [];                 // complete since the last update, newest last
  let openText = '';                // the line being printed
  let openShown = '';               // what the open block shows of it
  let queued = false;
  let lastUpdate = -Infinity;       // performance.now() of the last update
  let noteDropped = -1;             // the dropped count that the note shows
  let following = true;             // the reader leaves the panel at its bottom
  let ownScrollTop = -1;            // where the panel last scrolled itself
  const staged = new Uint8Array(1 << 16);     // bytes given one by one, not yet read
  let stagedLength = 0;
  const decoder = makeStreamDecoder();      // a character may come split between two runs
  const followEnd = scrollerToEnd(panel, () => following, (top) => { ownScrollTop = top; });

  function updateNote() {
    if (noteDropped === droppedLines)
      return;
    noteDropped = droppedLines;
    note.textContent = `Keeps the newest ${groupDigits(MaxLines)} lines; ` +
      `${groupDigits(droppedLines)} older lines dropped.`;
  }

  function pushLine(line) {
    pending.push(line);
    if (pending.length >= 2 * MaxLines) {
      droppedLines += pending.length - MaxLines;
      pending = pending.slice(-MaxLines);
    }
  }

  function queue() {
    if (!queued) {
      queued = true;
      requestAnimationFrame(updateSoon);
    }
  }

  function readStaged() {
    if (stagedLength > 0) {
      const bytes = staged.subarray(0, stagedLength);
      stagedLength = 0;
      write(bytes);
    }
  }

  // One byte of the program's output.
  function writeByte(byte) {
    staged[stagedLength++] = byte;
    if (stagedLength === staged.length)
      readStaged();
    queue();
  }

  // One run of the program's output: a Uint8Array, read before returning.
  function write(bytes) {
    const lines = (openText + decoder.decode(bytes)).split('\n');
    openText = lines.pop();
    for (const line of lines)
      pushLine(line);
    queue();
  }

  function sizeBlock(chunk) {
    chunk.block.style.containIntrinsicSize = `auto ${chunk.lines}lh`;
  }

  // Whole blocks first, then the front of the oldest one up to a newline.
  function dropOldLines() {
    let excess = keptLines - MaxLines;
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
      sizeBlock(chunk);
    }
  }

  // The pending lines as blocks of at most BlockLines lines: only the blocks
  // in view are laid out.
  function addBlocks(toDevtools = true) {
    if (pending.length > MaxLines) {
      droppedLines += pending.length - MaxLines;
      pending = pending.slice(-MaxLines);
    }
    for (let at = 0; at < pending.length; at += BlockLines) {
      const lines = pending.slice(at, at + BlockLines);
      const chunk = {block: document.createElement('div'), lines: lines.length};
      chunk.block.textContent = lines.join('\n') + '\n';
      sizeBlock(chunk);
      panel.insertBefore(chunk.block, openBlock);
      chunks.push(chunk);
      keptLines += chunk.lines;
    }
    dropOldLines();
    updateNote();
    if (toDevtools)
      console.log(pending.join('\n'));
    pending = [];
  }

  function updateSoon() {
    queued = false;
    if (performance.now() - lastUpdate < UpdateMs)
      queue();
    else
      update();
  }

  // What came since the last update into the panel, at once.
  function update() {
    readStaged();
    lastUpdate = performance.now();
    if (pending.length === 0 && openText === openShown)
      return;
    if (pending.length > 0)
      addBlocks();
    if (openText !== openShown) {
      openBlock.textContent = openText;
      openShown = openText;
    }
    if (following)
      followEnd();
  }

  // The panel afresh, as the program had printed {lines, open} with {dropped}
  // older lines before them; the developer console has had them already.
  function reset(text) {
    stagedLength = 0;
    decoder.reset();
    for (const chunk of chunks)
      chunk.block.remove();
    chunks.length = 0;
    keptLines = 0;
    droppedLines = text.dropped;
    pending = text.lines.slice();
    addBlocks(false);
    openText = text.open;
    openBlock.textContent = openText;
    openShown = openText;
    if (following)
      followEnd();
  }

  // The program's last words: the panel at once, the open line to devtools.
  function finish() {
    update();
    if (openText.length > 0)
      console.log(openText);
  }

  function text() {
    update();
    return panel.textContent;
  }

  // Only the reader's scrolling decides whether the panel follows.
  panel.addEventListener('scroll', () => {
    if (panel.scrollTop === ownScrollTop)
      return;
    following = panel.scrollTop + panel.clientHeight >= panel.scrollHeight - 2;
  });
  updateNote();
  return {write, writeByte, reset, update, finish, text};
}
