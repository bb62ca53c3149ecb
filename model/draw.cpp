// draw.cpp -- the faces of the pieces as immediate-mode quads
//
// Only glColor3f and glVertex3f are called here; the caller opens the one
// GL_QUADS batch. A triangle goes out as a quad whose fourth vertex repeats
// its third.
#include "model/draw.h"

#include <GL/gl.h>  // glColor3f, glVertex3f

#include "model/cube.h"

static void EmitFace(const Cube& cube, const Face& face)
{
    const Rgb& c = cube.FaceColor[face.color];
    glColor3f(c.r, c.g, c.b);
    for (int i : face.vertex) {
        const Point3& v = cube.Vertex[i];
        glVertex3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
    }
}

void Cube::DrawEdgeCube() const
{
    for (const Face& face : EdgeFaces)
        EmitFace(*this, face);
}

void Cube::DrawCornerCube() const
{
    for (const Face& face : CornerFaces)
        EmitFace(*this, face);
}

// Interleaved by slot; the row, not Type, picks the emitter.
void EmitCubes()
{
    for (int slot = 0; slot < CubeSlots; slot++) {
        Cubes[EdgeType][slot].DrawEdgeCube();
        Cubes[CornerType][slot].DrawCornerCube();
    }
}

// The emitters read no Frame, so the count may follow the whole emission.
void DrawCubes()
{
    EmitCubes();
    CountCubeFrames();
}
