// draw.cpp -- the faces of the pieces as immediate-mode quads
//
// Only glColor3f and glVertex3f are called here; the caller opens the one
// GL_QUADS batch. A triangle goes out as a quad whose fourth vertex repeats
// its third. Each vertex goes out as the 32-bit floats nearest its stored
// coordinates, which the model keeps beside them (VertexFloats).
#include "model/draw.h"

#include <GL/gl.h>  // glColor3f, glVertex3f

#include <cstddef>  // size_t
#include <iterator> // size: the tables' lengths
#include <utility>  // index_sequence: the face tables unrolled

#include "model/cube.h"
#include "model/palette.h"

int DrawPalette = DescribedPalette;     // set by the program before it draws; --palette in the replay

// The emitters are inlined into the loop over the pieces: no call but the GL's.
[[gnu::always_inline]] static inline void EmitVertex(const FloatPoint& v)
{
    glVertex3f(v[0], v[1], v[2]);
}

// One face of a table whose index is known when compiling: every offset fixed.
template <const Face* Table, size_t F>
[[gnu::always_inline]] static inline void EmitFixedFace(const Rgb* colours, const FloatPoint* v)
{
    constexpr Face face = Table[F];
    const Rgb& c = colours[face.color];
    glColor3f(c.r, c.g, c.b);
    EmitVertex(v[face.vertex[0]]);
    EmitVertex(v[face.vertex[1]]);
    EmitVertex(v[face.vertex[2]]);
    EmitVertex(v[face.vertex[3]]);
}

template <const Face* Table, size_t... F>
[[gnu::always_inline]] static inline void EmitFixedFaces(const Rgb* colours, const FloatPoint* v, std::index_sequence<F...>)
{
    (EmitFixedFace<Table, F>(colours, v), ...);
}

[[gnu::always_inline]] static inline void EmitEdgeFaces(const Rgb* colours, const FloatPoint* v)
{
    EmitFixedFaces<EdgeFaces>(colours, v, std::make_index_sequence<std::size(EdgeFaces)>());
}

[[gnu::always_inline]] static inline void EmitCornerFaces(const Rgb* colours, const FloatPoint* v)
{
    EmitFixedFaces<CornerFaces>(colours, v, std::make_index_sequence<std::size(CornerFaces)>());
}

void Cube::DrawEdgeCube() const
{
    EmitEdgeFaces(FaceColor, FloatVerticesOf(*this));
}

void Cube::DrawCornerCube() const
{
    EmitCornerFaces(FaceColor, FloatVerticesOf(*this));
}

// One slot: its edge piece, then its corner piece; the row, not Type, picks the emitter.
template <size_t Slot>
[[gnu::always_inline]] static inline void EmitSlot()
{
    EmitEdgeFaces(Cubes[EdgeType][Slot].FaceColor, VertexFloats[EdgeType][Slot]);
    EmitCornerFaces(Cubes[CornerType][Slot].FaceColor, VertexFloats[CornerType][Slot]);
}

template <size_t... Slot>
[[gnu::always_inline]] static inline void EmitSlots(std::index_sequence<Slot...>)
{
    (EmitSlot<Slot>(), ...);
}

// Another palette: each face's colour looked up as it goes out, in the same
// order and with the same vertices as the pieces' own colours.
static void EmitFacesInPalette(const Face* faces, size_t count, const Cube& cube, const FloatPoint* v)
{
    for (size_t f = 0; f < count; f++) {
        const Rgb c = DrawnColour(cube.FaceColor[faces[f].color], DrawPalette);
        glColor3f(c.r, c.g, c.b);
        for (int i : faces[f].vertex)
            EmitVertex(v[i]);
    }
}

static void EmitCubesInPalette()
{
    for (int slot = 0; slot < CubeSlots; slot++) {
        EmitFacesInPalette(EdgeFaces, std::size(EdgeFaces), Cubes[EdgeType][slot], VertexFloats[EdgeType][slot]);
        EmitFacesInPalette(CornerFaces, std::size(CornerFaces), Cubes[CornerType][slot],
                           VertexFloats[CornerType][slot]);
    }
}

// Interleaved by slot, written out slot by slot, so that every address is fixed.
void EmitCubes()
{
    if (DrawPalette != DescribedPalette) {
        EmitCubesInPalette();
        return;
    }
    EmitSlots(std::make_index_sequence<CubeSlots>());
}

// The emitters read no Frame, so the count may follow the whole emission.
void DrawCubes()
{
    EmitCubes();
    CountCubeFrames();
}
