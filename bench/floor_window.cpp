// floor_window.cpp -- the floor programs' window, GL state and frame loop
#include "bench/floor_window.h"

#include <GL/freeglut.h>    // window, glutMainLoopEvent, glutWindowStatusFunc
#include <GL/glu.h>         // gluPerspective

#include <chrono>           // the bounded wait for the window
#include <cstdio>           // fprintf: errors
#include <thread>           // sleep_for: between polls for the window

#include "bench/frame_count_arg.h"

constexpr int FloorWidth  = 800;    // the viewers' window size
constexpr int FloorHeight = 600;
constexpr int WindowWaitSeconds = 30;

static bool Reshaped = false;       // the window's first Reshape has run
static bool Shown = false;          // the window is on the screen

static void IgnoreRedisplay()
{
}

// As the viewers' Reshape at their window size.
static void FloorReshape(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, static_cast<double>(width) / height, 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, width, height);
    glPointSize(static_cast<float>(width / 200.0));
    Reshaped = true;
}

static void NoteStatus(int status)
{
    Shown = status != GLUT_HIDDEN;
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
    glutDisplayFunc(IgnoreRedisplay);
    glutReshapeFunc(FloorReshape);
    glutWindowStatusFunc(NoteStatus);
}

static bool WaitForWindow()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WindowWaitSeconds);
    while (!(Reshaped && Shown)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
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
    if (!WaitForWindow()) {
        fprintf(stderr, "%s: the window did not appear\n", argv[0]);
        return 1;
    }
    for (long i = 0; i < frames; i++) {
        frame();
        glutSwapBuffers();
    }
    return 0;
}
