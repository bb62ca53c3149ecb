// draw.h -- the faces of the 16 pieces as GL quads
#pragma once

// One face of a piece: the FaceColor entry and the four vertices it is drawn
// with. A piece keeps its tables wherever it goes, since every move and
// placement keeps each vertex at its index.
struct Face {
    int color;      // FaceColor index
    int vertex[4];  // Vertex indices in emission order
};

// Names of the faces are those of the prototype, before placement.
constexpr Face EdgeFaces[] = {
    {0, {0, 4, 2, 2}},  // top triangle
    {1, {1, 3, 5, 5}},  // bottom triangle
    {3, {3, 5, 4, 2}},  // outer end, x = 1
    {4, {0, 1, 5, 4}},  // side at y < 0
    {5, {0, 1, 3, 2}},  // side at y > 0
};

constexpr Face CornerFaces[] = {
    {0, {0, 2, 4, 6}},  // top
    {1, {1, 3, 5, 7}},  // bottom
    {3, {2, 3, 5, 4}},  // outer face, x = 1
    {2, {4, 5, 7, 6}},  // outer face, y = 1
    {4, {0, 1, 3, 2}},  // side through vertices 2 and 3
    {5, {0, 1, 7, 6}},  // side through vertices 6 and 7
};

// The row of PaletteTable (model/palette.h) the faces go out in: a choice of
// what is drawn, not of the program's state, so a restart keeps it. The
// default draws every piece's own FaceColor.
extern int DrawPalette;

// Emits a colour and four vertices per face of all 16 pieces (88 quads) and
// counts each piece's Frame. Call between glBegin(GL_QUADS) and glEnd.
void DrawCubes();

// The same emission without counting: the faces again, after a restore.
void EmitCubes();
