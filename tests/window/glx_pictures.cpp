// glx_pictures.cpp -- PNG snapshots drawn the viewers' way, for comparing
// the replay's offscreen pictures with them
//
//   vantor-glx-pictures --frames N [--key N:C]... [--snapshot N:FILE.png]...
//
// A subset of vantor-replay's command line: single-character keys, given in
// the order of their frames. The window is the viewers' own (GLUT, GLX, on
// DISPLAY), every frame is drawn and swapped as Display does, and a
// snapshot's picture is read from the back buffer before the swap.
#include <GL/freeglut.h>    // glutInit, glutSwapBuffers; GL: glReadPixels

#include <cstdio>           // fprintf
#include <cstdlib>          // strtol
#include <cstring>          // strcmp, strchr
#include <string>
#include <vector>

#include "app/frame_end.h"
#include "app/viewer.h"
#include "app/window_wait.h"
#include "control/keyboard.h"
#include "replay/snapshot.h"

constexpr int WindowWaitSeconds = 30;

struct FrameArgument {
    long frame;
    std::string text;       // the key's character, or the snapshot's path
};

static long                       Frames = -1;
static std::vector<FrameArgument> Keys;
static std::vector<FrameArgument> Snapshots;
static std::vector<unsigned char> Pixels;

// N:TEXT into list; false when N is no number or TEXT is empty.
static bool AddFrameArgument(const char* value, std::vector<FrameArgument>& list)
{
    const char* colon = strchr(value, ':');
    char* end = nullptr;
    const long frame = strtol(value, &end, 10);
    if (colon == nullptr || end != colon || colon[1] == '\0' || frame < 0)
        return false;
    list.push_back({frame, colon + 1});
    return true;
}

static bool ParseArguments(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* option = argv[i];
        const char* value = argv[i + 1];
        bool good = false;
        if (strcmp(option, "--frames") == 0)
            good = (Frames = strtol(value, nullptr, 10)) >= 0;
        else if (strcmp(option, "--key") == 0)
            good = AddFrameArgument(value, Keys) && Keys.back().text.size() == 1;
        else if (strcmp(option, "--snapshot") == 0)
            good = AddFrameArgument(value, Snapshots);
        if (!good)
            return false;
    }
    return argc % 2 == 1 && Frames >= 0;
}

static void DeliverKeys(long afterFrames)
{
    for (const FrameArgument& key : Keys)
        if (key.frame == afterFrames)
            Keyboard(static_cast<unsigned char>(key.text[0]), 0, 0);
}

static bool WriteSnapshots(long frame)
{
    for (const FrameArgument& shot : Snapshots) {
        if (shot.frame != frame)
            continue;
        Pixels.resize(static_cast<size_t>(WindowWidth) * WindowHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, WindowWidth, WindowHeight, GL_RGB, GL_UNSIGNED_BYTE, Pixels.data());
        std::string reason;
        if (!WriteSnapshotPng(shot.text, Pixels.data(), WindowWidth, WindowHeight, reason)) {
            fprintf(stderr, "vantor-glx-pictures: %s: %s\n", shot.text.c_str(), reason.c_str());
            return false;
        }
    }
    return true;
}

int main(int argc, char** argv)
{
    if (!ParseArguments(argc, argv)) {
        fprintf(stderr, "usage: vantor-glx-pictures --frames N [--key N:C]... [--snapshot N:FILE.png]...\n");
        return 2;
    }
    int glutArgc = 1;
    char* glutArgv[] = {argv[0], nullptr};
    StartViewer(&glutArgc, glutArgv);
    if (!WaitForWindow(Reshape, WindowWaitSeconds)) {
        fprintf(stderr, "vantor-glx-pictures: the window did not appear\n");
        return 1;
    }
    for (long frame = 1; frame <= Frames; frame++) {
        DeliverKeys(frame - 1);
        RunFrame();
        if (!WriteSnapshots(frame))
            return 1;
        glutSwapBuffers();
        FlushFrameOutput();
    }
    return 0;
}
