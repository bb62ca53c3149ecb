// replay.cpp -- vantor-replay: the viewer's frame cycle, run frame-exactly
//
// The same start-up, Reshape, Keyboard and frame as vantor and vantor-manual,
// driven from here rather than from the GLUT main loop: keys go in between
// frames exactly where the command line says, and no window event can slip an
// extra frame in. DemoOn is set from --demo before the first frame.
#include <GL/freeglut.h>    // glutMainLoopEvent, glutWindowStatusFunc, glutSwapBuffers

#include <chrono>           // the bounded wait for the window
#include <cstdio>           // fprintf: errors; fflush
#include <cstdlib>          // exit
#include <string>
#include <thread>           // sleep_for: between polls for the window
#include <vector>

#include "app/standard_descriptors.h"
#include "app/viewer.h"
#include "control/demo.h"
#include "control/keyboard.h"
#include "replay/replay_options.h"
#include "replay/snapshot.h"
#include "replay/virtual_display.h"

constexpr int WindowWaitSeconds = 30;

static bool WindowReshaped = false;     // Reshape has run for the new window
static bool WindowShown = false;        // the window is on the screen

[[noreturn]] static void Fail(const std::string& message, int status)
{
    fprintf(stderr, "vantor-replay: %s\n", message.c_str());
    exit(status);
}

// While waiting for the window, a redisplay must not run a frame.
static void IgnoreRedisplay()
{
}

static void FirstReshape(int width, int height)
{
    Reshape(width, height);
    WindowReshaped = true;
}

static void NoteWindowStatus(int status)
{
    WindowShown = status != GLUT_HIDDEN;
}

// Lets GLUT deliver the window's first events: shown, then the real Reshape.
static bool WaitForWindow()
{
    glutDisplayFunc(IgnoreRedisplay);
    glutReshapeFunc(FirstReshape);
    glutWindowStatusFunc(NoteWindowStatus);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WindowWaitSeconds);
    while (!(WindowReshaped && WindowShown)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// GLUT gets no options of its own: the command line is the replay's.
static void StartReplayWindow(char* programName)
{
    int glutArgc = 1;
    char* glutArgv[] = {programName, nullptr};
    StartViewer(&glutArgc, glutArgv);
    if (!WaitForWindow())
        Fail("the window did not appear", 1);
}

// Keys come sorted by frame, so the ones due are the next in the list.
static void DeliverKeys(const std::vector<ReplayKey>& keys, size_t& next, long afterFrames)
{
    for (; next < keys.size() && keys[next].AfterFrames == afterFrames; next++)
        Keyboard(keys[next].Code, 0, 0);
}

// The frame just drawn, before the swap; rows come bottom-up.
static void ReadColourBuffer(std::vector<unsigned char>& pixels)
{
    pixels.resize(static_cast<size_t>(WindowWidth) * WindowHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WindowWidth, WindowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

static void WriteSnapshots(const std::vector<ReplaySnapshot>& shots, size_t& next, long frame)
{
    if (next == shots.size() || shots[next].Frame != frame)
        return;
    std::vector<unsigned char> pixels;
    ReadColourBuffer(pixels);
    for (; next < shots.size() && shots[next].Frame == frame; next++)
        if (!WriteSnapshotPng(shots[next].Path.c_str(), pixels.data(), WindowWidth, WindowHeight))
            Fail("cannot write " + shots[next].Path, 1);
}

// Frame f follows the keys due after f - 1 frames; the keys due after the
// last frame still go in before the end.
static void RunFrames(const ReplayOptions& options)
{
    size_t nextKey = 0;
    size_t nextShot = 0;
    for (long frame = 1; frame <= options.Frames; frame++) {
        DeliverKeys(options.Keys, nextKey, frame - 1);
        RunFrame();
        WriteSnapshots(options.Snapshots, nextShot, frame);
        glutSwapBuffers();
    }
    DeliverKeys(options.Keys, nextKey, options.Frames);
}

int main(int argc, char** argv)
{
    OpenStandardDescriptors();
    ReplayOptions options;
    std::string error;
    if (!ParseReplayOptions(argc, argv, options, error))
        Fail(error, 2);
    if (options.Help) {
        PrintReplayUsage();
        return 0;
    }
    if (options.Version) {
        PrintReplayVersion();
        return 0;
    }
    if (!EnsureDisplay(error))
        Fail(error, 1);
    DemoOn = options.Demo;
    StartReplayWindow(argv[0]);
    RunFrames(options);
    fflush(stdout);
    return 0;
}
