// window_wait.cpp -- the first events of a new window, before its first frame
//
// The programs that run their frames themselves (vantor-replay and the floor
// programs) must not draw before the window is shown at its size.
#include "app/window_wait.h"

#include <GL/freeglut.h>    // glutMainLoopEvent, glutWindowStatusFunc

#include <chrono>           // the bounded wait
#include <thread>           // sleep_for: between polls

static void (*WindowReshape)(int, int) = nullptr;   // the program's own Reshape
static bool WindowReshaped = false;     // it has run for the new window
static bool WindowShown = false;        // the window is on the screen

static void IgnoreRedisplay()
{
}

static void NoteReshape(int width, int height)
{
    WindowReshape(width, height);
    WindowReshaped = true;
}

static void NoteWindowStatus(int status)
{
    WindowShown = status != GLUT_HIDDEN;
}

bool WaitForWindow(void (*reshape)(int width, int height), int seconds)
{
    WindowReshape = reshape;
    glutDisplayFunc(IgnoreRedisplay);
    glutReshapeFunc(NoteReshape);
    glutWindowStatusFunc(NoteWindowStatus);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!(WindowReshaped && WindowShown)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
