// console_log.js -- the console text of a session, kept for the timeline's jumps
//
// The program prints the same bytes again whenever it runs the same frames
// again, so the text is kept once: a cursor follows the program's output over
// the known text and moves on without copying it, and only where the output
// differs does the known text end there. The newest MaxLogLines lines at
// least are kept (up to twice as many), never fewer than the panel shows.
import {decodeText} from './program.js';

const MaxLogLines = 200000;

// The known text: complete lines by their number from the start (lines[0]
// is line `first`), then the open line as bytes. The cursor (line, col)
// stands where the program's output has got to; output over known text only
// moves the cursor, and where it differs the known text ends there. The log
// holds the program's bytes, one character of its strings for each byte,
// so that the cursor goes byte by byte; panel() gives their text (UTF-8,
// program.js).
export function makeLog(panelLines) {
  // Bytes held as a string, in pieces that the argument list takes.
  const held = (bytes) => {
    if (bytes.length <= 8192)
      return String.fromCharCode.apply(null, bytes);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192)
      text += String.fromCharCode.apply(null, bytes.slice(i, i + 8192));
    return text;
  };
  // The same, quicker for a big run of ASCII (all the traces), which the
  // decoder gives as it is.
  const heldBlock = (bytes) => {
    for (let i = 0; i < bytes.length; i++) {
      if (bytes[i] >= 0x80)
        return held(bytes);
    }
    return decodeText(bytes);
  };
  // The text of held bytes: ASCII as it is.
  const textOf = (line) => (/[\u0080-\uffff]/.test(line) ? decodeText(Uint8Array.from(line, (c) => c.charCodeAt(0))) : line);
  return {
    first: 0,
    lines: [],
    open: [],
    line: 0,
    col: 0,
    version: 0,                   // changes whenever known text is dropped or replaced
    get total() { return this.first + this.lines.length; },
    add(byte) {
      const i = this.line - this.first;
      if (i < this.lines.length) {
        const text = this.lines[i];
        if (byte === (this.col < text.length ? text.charCodeAt(this.col) : 10)) {
          if (byte === 10) {
            this.line++;
            this.col = 0;
          } else {
            this.col++;
          }
          return;
        }
        this.cut();
      } else if (this.col < this.open.length) {
        if (this.open[this.col] === byte) {
          this.col++;
          return;
        }
        this.cut();
      }
      if (byte === 10) {
        this.lines.push(held(this.open));
        this.open = [];
        this.line++;
        this.col = 0;
      } else {
        this.open.push(byte);
        this.col++;
      }
    },
    atEnd() {
      return this.line - this.first === this.lines.length && this.col === this.open.length;
    },
    // A run of output: over known text byte by byte, beyond it its complete
    // lines as one text split at the newlines.
    addRun(bytes) {
      let i = 0;
      while (i < bytes.length && !this.atEnd())
        this.add(bytes[i++]);
      if (i === bytes.length)
        return;
      const lastNewline = bytes.lastIndexOf(10);
      if (lastNewline >= i) {
        const lines = heldBlock(bytes.subarray(i, lastNewline)).split('\n');
        if (this.open.length > 0)
          lines[0] = held(this.open) + lines[0];
        for (const line of lines)
          this.lines.push(line);
        this.open = [];
        this.line += lines.length;
        i = lastNewline + 1;
      }
      for (; i < bytes.length; i++)
        this.open.push(bytes[i]);
      this.col = this.open.length;
    },
    // The bytes before the cursor on its line.
    partial() {
      const i = this.line - this.first;
      return i < this.lines.length ? this.lines[i].slice(0, this.col) : held(this.open.slice(0, this.col));
    },
    // The known text ends at the cursor.
    cut() {
      const i = this.line - this.first;
      if (i < this.lines.length) {
        this.open = Array.from(this.lines[i].slice(0, this.col), (c) => c.charCodeAt(0));
        this.lines.length = i;
      } else {
        this.open.length = this.col;
      }
      this.version++;
    },
    point() { return {lines: this.line, open: this.partial()}; },
    // The cursor to a point of the known text; false when it is not known.
    seek(point) {
      if (point.lines < this.first || point.lines > this.total)
        return false;
      const length = point.lines < this.total ? this.lines[point.lines - this.first].length : this.open.length;
      if (point.open.length > length)
        return false;
      this.line = point.lines;
      this.col = point.open.length;
      return true;
    },
    // Known text afresh from a point, with the lines before it if given.
    restart(point, linesBefore) {
      this.first = point.lines - linesBefore.length;
      this.lines = linesBefore.slice();
      this.open = Array.from(point.open, (c) => c.charCodeAt(0));
      this.line = point.lines;
      this.col = this.open.length;
      this.version++;
    },
    // Old lines beyond the bound go, in big steps, never the panel's.
    bound() {
      const drop = Math.min(this.lines.length - MaxLogLines, this.line - this.first - panelLines);
      if (this.lines.length > 2 * MaxLogLines && drop > 0) {
        this.lines.splice(0, drop);
        this.first += drop;
        this.version++;
      }
    },
    // What the panel shows at the cursor: its newest lines, the open text, the count of the older ones.
    panel() {
      const i = this.line - this.first;
      const kept = this.lines.slice(Math.max(0, i - panelLines), i);
      return {lines: kept.map(textOf), open: textOf(this.partial()), dropped: this.line - kept.length};
    },
  };
}
