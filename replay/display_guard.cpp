// display_guard.cpp -- Xlib's fatal I/O error and a watch on the display's answers
//
// The watch is a thread of its own that looks at the deadline ten times a
// second; the main thread only moves it. Whichever ends the run does so with
// _exit after the clean-up: the exit handlers of GL and GLUT would talk to
// the display again.
#include "replay/display_guard.h"

#include <X11/Xlib.h>   // XSetIOErrorHandler

#include <atomic>       // the deadline, shared with the watch
#include <chrono>       // steady_clock
#include <cstdio>       // fprintf, fflush, snprintf
#include <cstdlib>      // getenv
#include <cstring>      // strlen
#include <string>
#include <thread>       // the watch
#include <unistd.h>     // write, isatty, _exit, pause

#include "replay/progress.h"
#include "replay/run_cleanup.h"

constexpr auto WatchEvery = std::chrono::milliseconds(100);

static std::atomic<long long> AnswerDeadline{0};    // steady clock, nanoseconds; 0 while not watched
static int                    TimeLimit = 0;         // seconds, once GuardDisplay has run
static std::atomic<bool>      RunEnding{false};      // one of the two endings is under way

static long long NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int DisplayTimeLimit()
{
    const char* text = getenv("VANTOR_REPLAY_DISPLAY_TIMEOUT");
    if (text == nullptr || text[0] == '\0' || strlen(text) > 2)
        return DisplayAnswerSeconds;
    int seconds = 0;
    for (const char* c = text; *c != '\0'; c++) {
        if (*c < '0' || *c > '9')
            return DisplayAnswerSeconds;
        seconds = seconds * 10 + (*c - '0');
    }
    return seconds >= 1 && seconds <= DisplayAnswerSeconds ? seconds : DisplayAnswerSeconds;
}

void DisplayAnswered()
{
    if (TimeLimit == 0)
        return;     // not guarded: a run without a display
    AnswerDeadline.store(NowNanoseconds() + TimeLimit * 1000000000LL);
}

// On the main thread, where the console text of the frames run so far may
// still be flushed.
static int EndOnClosedDisplay(Display*)
{
    // The watch ends the run already: its clean-up has Xvfb close the connection.
    while (RunEnding.exchange(true))
        pause();
    ClearProgress();
    fprintf(stderr, "vantor-replay: the display closed the connection\n");
    fflush(stdout);
    CleanUpRun();
    _exit(1);
}

// On the watch's thread, while the main thread waits inside Xlib with
// stdio's locks perhaps held: the line goes out with write alone.
[[noreturn]] static void EndOnSilentDisplay()
{
    char line[80];
    // On a terminal the progress line may stand there: the line goes over it.
    snprintf(line, sizeof line, "%svantor-replay: the display did not answer within %d s\n",
             isatty(STDERR_FILENO) ? "\r\033[K" : "", TimeLimit);
    if (write(STDERR_FILENO, line, strlen(line)) < 0) {
        // Nowhere to say it: the status tells.
    }
    CleanUpRun();
    _exit(1);
}

static void WatchDisplay()
{
    for (;;) {
        std::this_thread::sleep_for(WatchEvery);
        const long long deadline = AnswerDeadline.load();
        if (deadline != 0 && NowNanoseconds() > deadline && !RunEnding.exchange(true))
            EndOnSilentDisplay();
    }
}

void GuardDisplay()
{
    TimeLimit = DisplayTimeLimit();
    XSetIOErrorHandler(EndOnClosedDisplay);
    DisplayAnswered();
    std::thread(WatchDisplay).detach();
}
