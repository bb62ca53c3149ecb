// progress.h -- a long run's progress, on standard error when it is a terminal
//
// One line rewritten in place (frame, total, frames per second), from the
// moment the run has lasted ProgressAfterSeconds; never when standard error is
// not a terminal. Standard output is never touched.
#pragma once

#include <chrono>       // steady_clock: the run's time

using ProgressClock = std::chrono::steady_clock;

constexpr double ProgressAfterSeconds = 2.0;    // shorter runs show nothing
constexpr double ProgressEverySeconds = 0.25;   // the line is redrawn at most this often

void StartProgress(long total);     // before the first frame; total -1 when not known in advance
void ShowProgress(long frame);      // after each frame
void ClearProgress();               // erases the line: before other text on stderr, and at the end

// The same two with the terminal test and the clock's readings given.
void StartProgressAt(long total, bool terminal, ProgressClock::time_point now);
void ShowProgressAt(long frame, ProgressClock::time_point now);
