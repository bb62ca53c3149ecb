// floor_frame.cpp -- vantor-floor-frame: the GL work of a viewer's frame with
// none of Vantor's own: clear, the view transform with the spin about (1, 1, 1),
// the display list, and the 88 quads of the solved puzzle compiled into it
// again every frame, then the swap
//
// The quads are copied once at start from the puzzle's own pieces and face
// tables; the frames then only replay them from an array.
#include <GL/gl.h>  // the GL work of the frame

#include "bench/floor_window.h"
#include "model/cube.h"
#include "model/draw.h"
#include "model/reset.h"

constexpr int QuadCount = 88;       // 8 edges of 5 faces, 8 corners of 6
constexpr float AxisLength = 1.2f;  // the view's rotation axes, at the pulse's start
constexpr float Hover = 0.1f;       // the view's shift along -Y, at the hover's start

struct Quad {
    float color[3];
    float vertex[4][3];
};

static Quad   Quads[QuadCount];
static int    QuadsCopied = 0;
static GLuint List = 0;
static float  SpinAngle = 0.0f;     // degrees about (1, 1, 1), 2 more each frame

static void CopyFace(const Cube& cube, const Face& face)
{
    Quad& quad = Quads[QuadsCopied++];
    const Rgb& c = cube.FaceColor[face.color];
    quad.color[0] = c.r;
    quad.color[1] = c.g;
    quad.color[2] = c.b;
    for (int k = 0; k < 4; k++) {
        const Point3& v = cube.Vertex[face.vertex[k]];
        quad.vertex[k][0] = static_cast<float>(v.x);
        quad.vertex[k][1] = static_cast<float>(v.y);
        quad.vertex[k][2] = static_cast<float>(v.z);
    }
}

// In the viewers' order: edge 0, corner 0, edge 1, corner 1, ...
static void CopyPuzzleQuads()
{
    ResetCubes();
    for (int slot = 0; slot < CubeSlots; slot++) {
        for (const Face& face : EdgeFaces)
            CopyFace(Cubes[EdgeType][slot], face);
        for (const Face& face : CornerFaces)
            CopyFace(Cubes[CornerType][slot], face);
    }
}

static void CompileQuads()
{
    glNewList(List, GL_COMPILE);
    glBegin(GL_QUADS);
    for (const Quad& quad : Quads) {
        glColor3f(quad.color[0], quad.color[1], quad.color[2]);
        for (const auto& v : quad.vertex)
            glVertex3f(v[0], v[1], v[2]);
    }
    glEnd();
    glEndList();
}

static void Start()
{
    CopyPuzzleQuads();
    List = glGenLists(1);
    CompileQuads();
}

static void ViewTransform()
{
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -7.0f);
    glRotatef(SpinAngle, AxisLength, AxisLength, AxisLength);
    glRotatef(0.0f, AxisLength, 0.0f, 0.0f);
    glRotatef(0.0f, 0.0f, AxisLength, 0.0f);
    glRotatef(0.0f, 0.0f, 0.0f, AxisLength);
    glTranslatef(0.0f, -Hover, 0.0f);
}

static void PuzzleFrame()
{
    SpinAngle = SpinAngle + 2.0f;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ViewTransform();
    glPushMatrix();
    glCallList(List);
    glPopMatrix();
    glFlush();
    CompileQuads();
}

int main(int argc, char** argv)
{
    return RunFloor(argc, argv, Start, PuzzleFrame);
}
