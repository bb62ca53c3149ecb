// draw.cpp -- the faces of the pieces as immediate-mode quads
//
// Only glColor3f and glVertex3f are called here; the caller opens the one
// GL_QUADS batch. A triangle goes out as a quad whose fourth vertex repeats
// its third.
#include "model/draw.h"

#include <GL/gl.h>  // glColor3f, glVertex3f

#include "model/cube.h"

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
void DrawCubes()
{
    for (int slot = 0; slot < CubeSlots; slot++) {
        Cubes[EdgeType][slot].DrawEdgeCube();
        Cubes[EdgeType][slot].CountFrame();
        Cubes[CornerType][slot].DrawCornerCube();
        Cubes[CornerType][slot].CountFrame();
    }
}
