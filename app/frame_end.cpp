// frame_end.cpp -- flushing a frame's console text, and ending on a signal between frames
#include "app/frame_end.h"

#include <unistd.h>     // alarm: the ending signal's wait for the frame, over

#include <cstdio>       // fflush, stdout
#include <stdio_ext.h>  // __fpending: the bytes stdout holds, without a system call

volatile sig_atomic_t EndingSignal = 0;

void FlushFrameOutput()
{
    if (__fpending(stdout) > 0)
        fflush(stdout);
}

void EndFrame()
{
    FlushFrameOutput();
    const int number = EndingSignal;
    if (number == 0)
        return;
    alarm(0);
    std::signal(number, SIG_DFL);
    raise(number);
}
