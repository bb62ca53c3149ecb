// progress.cpp -- the progress line of a long run
#include "replay/progress.h"

#include <cstdio>       // fprintf: the line on stderr
#include <cstdlib>      // atexit
#include <unistd.h>     // isatty

static bool                      ProgressOn = false;     // stderr is a terminal
static bool                      ProgressShown = false;  // the line is on the terminal now
static long                      ProgressTotal = -1;     // frames of the run; -1 when not known
static ProgressClock::time_point ProgressStart;          // the run's first frame
static ProgressClock::time_point ProgressDrawn;          // the line's last redraw

static double SecondsSince(ProgressClock::time_point since, ProgressClock::time_point now)
{
    return std::chrono::duration<double>(now - since).count();
}

void StartProgress(long total)
{
    StartProgressAt(total, isatty(STDERR_FILENO) != 0, ProgressClock::now());
}

void ShowProgress(long frame)
{
    if (ProgressOn)
        ShowProgressAt(frame, ProgressClock::now());
}

void StartProgressAt(long total, bool terminal, ProgressClock::time_point now)
{
    static bool clearAtExit = false;
    ProgressOn = terminal;
    ProgressShown = false;
    ProgressTotal = total;
    ProgressStart = now;
    ProgressDrawn = now;
    if (ProgressOn && !clearAtExit) {
        atexit(ClearProgress);      // also when the key esc ends the run at once
        clearAtExit = true;
    }
}

void ShowProgressAt(long frame, ProgressClock::time_point now)
{
    if (!ProgressOn)
        return;
    const double seconds = SecondsSince(ProgressStart, now);
    if (seconds < ProgressAfterSeconds || SecondsSince(ProgressDrawn, now) < ProgressEverySeconds)
        return;
    ProgressDrawn = now;
    ProgressShown = true;
    const double rate = frame / seconds;
    if (ProgressTotal >= 0)
        fprintf(stderr, "\rvantor-replay: frame %ld of %ld, %.0f frames/s\033[K", frame, ProgressTotal, rate);
    else
        fprintf(stderr, "\rvantor-replay: frame %ld, %.0f frames/s\033[K", frame, rate);
    fflush(stderr);
}

// Back to the line's start, and erase it: "\033[K" clears to the line's end.
void ClearProgress()
{
    if (!ProgressShown)
        return;
    fprintf(stderr, "\r\033[K");
    fflush(stderr);
    ProgressShown = false;
}
