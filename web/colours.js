// colours.js -- the palette the page draws the pieces in
//
// The program has the palettes (model/palette.h), the first its pieces' own
// colours; program.js names them. A palette changes only what is drawn: the
// console text and the program's state stay as they are. Links carry a
// chosen one as palette=NAME (links.js).

export const colours = {
  names: [],                      // the program's palettes, in its order
  name: '',                       // the one drawn

  // The program's palettes, the first one drawn.
  read(program) {
    this.names = program.palettes();
    this.name = this.names[0];
  },
  // Draws in the palette of that name; false when the program has none.
  choose(name, program) {
    const index = this.names.indexOf(name);
    if (index < 0)
      return false;
    this.name = name;
    program.setPalette(index);
    return true;
  },
  // Another palette than the pieces' own colours.
  chosen() {
    return this.names.length > 0 && this.name !== this.names[0];
  },
  // For a message: "described, distinct".
  list() {
    return this.names.join(', ');
  },
};
