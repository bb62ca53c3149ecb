// floor_window.cpp -- the floor programs' window, GL state and frame loop
#include "bench/floor_window.h"

#include <GL/freeglut.h>    // the window, glutSwapBuffers
#include <GL/glu.h>         // gluPerspective

#include <cstdio>           // fprintf: errors

#include "app/window_wait.h"
#include "bench/frame_count_arg.h"

constexpr int FloorWidth  = 800;    // the viewers' window size
constexpr int FloorHeight = 600;
constexpr int WindowWaitSeconds = 30;

// As the viewers' Reshape at their window size.
static void FloorReshape(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, static_cast<double>(width) / height, 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, width, height);
    glPointSize(static_cast<float>(width / 200.0));
}

static void OpenFloorWindow(char* programName)
{
    int glutArgc = 1;
    char* glutArgv[] = {programName, nullptr};
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(FloorWidth, FloorHeight);
    glutCreateWindow(programName);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.1f, 0.1f, 0.1f, 0.0f);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

int RunFloor(int argc, char** argv, void (*start)(), void (*frame)())
{
    const long frames = argc == 2 ? ParseFrameCount(argv[1]) : -1;
    if (frames < 0) {
        fprintf(stderr, "usage: %s FRAMES (0..%ld)\n", argv[0], MaxBenchFrames);
        return 2;
    }
    OpenFloorWindow(argv[0]);
    start();
    if (!WaitForWindow(FloorReshape, WindowWaitSeconds)) {
        fprintf(stderr, "%s: the window did not appear\n", argv[0]);
        return 1;
    }
    for (long i = 0; i < frames; i++) {
        frame();
        glutSwapBuffers();
    }
    return 0;
}
