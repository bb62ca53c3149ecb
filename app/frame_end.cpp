// frame_end.cpp -- flushing a frame's console text, and ending on a signal between frames
#include "app/frame_end.h"

#include <csignal>      // sigaction, raise
#include <cstdio>       // fflush, stdout
#include <stdio_ext.h>  // __fpending: the bytes stdout holds, without a system call

constexpr int FrameEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

static volatile sig_atomic_t EndingSignal = 0;  // the signal to end on at the end of the frame; 0 while none

void FlushFrameOutput()
{
    if (__fpending(stdout) > 0)
        fflush(stdout);
}

static void NoteEndingSignal(int number)
{
    EndingSignal = number;
}

void EndFramesOnSignals()
{
    for (int number : FrameEndingSignals) {
        struct sigaction old;
        if (sigaction(number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = NoteEndingSignal;
        action.sa_flags = SA_RESTART;     // the X connection's reads and writes go on
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, nullptr);
    }
}

void EndFrame()
{
    FlushFrameOutput();
    const int number = EndingSignal;
    if (number == 0)
        return;
    std::signal(number, SIG_DFL);
    raise(number);
}
