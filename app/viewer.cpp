// viewer.cpp -- the frame cycle and its GL state, in whatever context is current
//
// The picture of a frame shows the pieces as the previous frame's
// UpdateCubes left them. The window around it is app/viewer_window.cpp.
#include "app/viewer.h"

#include <GL/gl.h>      // the frame's GL calls
#include <GL/glu.h>     // gluPerspective

#include "control/frame.h"
#include "control/view.h"
#include "diag/help.h"
#include "model/draw.h"
#include "model/reset.h"

GLuint CubeList = 0;

void SetViewerGlState()
{
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.1f, 0.1f, 0.1f, 0.0f);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void StartFrameCycle()
{
    PrintHelp();
    ResetCubes();
    CompileCubeList();
}

void Reshape(int width, int height)
{
    if (width == 0 || height == 0)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, static_cast<double>(width) / height, 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, width, height);
    glPointSize(static_cast<float>(width / 200.0));
}

void TurnCamera(float yaw, float pitch)
{
    if (yaw == 0.0f && pitch == 0.0f)
        return;
    glMatrixMode(GL_PROJECTION);
    glTranslatef(0, 0, -7);
    glRotatef(pitch, 1, 0, 0);
    glRotatef(yaw, 0, 1, 0);
    glTranslatef(0, 0, 7);
    glMatrixMode(GL_MODELVIEW);
}

// GL normalises each axis, so the pulse changes the vectors, not the rotation.
static void RotateView()
{
    const float s = PulseScale;
    glRotatef(CamAngleXYZ, s, s, s);
    glRotatef(CamAngleX, s, 0.0f, 0.0f);
    glRotatef(CamAngleY, 0.0f, s, 0.0f);
    glRotatef(CamAngleZ, 0.0f, 0.0f, s);
}

static void DrawCubeList()
{
    glPushMatrix();
    glCallList(CubeList);
    glPopMatrix();
}

// The picture of the view that AdvanceView has just computed.
static void DrawView()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -7.0f);    // the spin's centre, 7 units before the eye
    RotateView();
    glTranslatef(0.0f, -HoverOffset, 0.0f);     // acts first: the puzzle turns about (0, HoverOffset, 0)
    DrawCubeList();
    glFlush();
}

// SimulateFrame's steps, with the picture between them and the new faces
// compiled rather than only counted.
void RunFrame()
{
    AdvanceView();
    DrawView();
    AdvancePuzzle();
    CompileCubeList();
}

// emit: DrawCubes, which counts the pieces' Frame, or EmitCubes, which does not.
static void CompileFaces(void (*emit)())
{
    if (CubeList == 0)
        CubeList = glGenLists(1);
    glNewList(CubeList, GL_COMPILE);
    glBegin(GL_QUADS);
    emit();
    glEnd();
    glEndList();
}

void CompileCubeList()
{
    CompileFaces(DrawCubes);
}

void RefreshCubeList()
{
    CompileFaces(EmitCubes);
}
