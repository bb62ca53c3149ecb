// floor_window.cpp -- the floor programs' window, GL state and frame loop
#include "bench/floor_window.h"

#include <GL/freeglut.h>    // glutInit, glutSwapBuffers

#include <cstdio>           // fprintf: errors

#include "app/viewer.h"     // the viewers' window, GL state and Reshape
#include "app/window_wait.h"
#include "bench/frame_count_arg.h"

constexpr int WindowWaitSeconds = 30;

// The viewers' own window set-up, under the program's name.
static void OpenFloorWindow(char* programName)
{
    int glutArgc = 1;
    char* glutArgv[] = {programName, nullptr};
    glutInit(&glutArgc, glutArgv);
    OpenViewerWindow(programName);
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
    if (!WaitForWindow(Reshape, WindowWaitSeconds)) {
        fprintf(stderr, "%s: the window did not appear\n", argv[0]);
        return 1;
    }
    for (long i = 0; i < frames; i++) {
        frame();
        glutSwapBuffers();
    }
    return 0;
}
