// ending_signals.cpp -- the viewers' handlers of SIGTERM, SIGINT and SIGHUP
//
// The first signal is noted for the end of the frame and sets a 2 s alarm;
// the alarm or a second signal ends the program from the handler, with
// stdout's buffer written out as far as its descriptor takes it.
#include "app/ending_signals.h"

#include <poll.h>       // poll: write only while stdout takes bytes
#include <unistd.h>     // write, alarm, _exit, STDOUT_FILENO

#include <climits>      // PIPE_BUF: a pipe that polls writable takes this many bytes
#include <csignal>      // sigaction, raise, sigprocmask
#include <cstdio>       // stdout: its buffer's bounds (glibc's FILE)

#include "app/frame_end.h"

constexpr int      FrameEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr unsigned FrameWaitSeconds = 2;    // how long the first signal waits for the frame's end
constexpr int      WriteWaitMs = 100;       // how long the end waits for stdout to take more text

// From a handler: what stdout's buffer holds, straight to its descriptor, a
// pipe's worth at a time, until it stops taking text. Nothing of stdio's
// state changes; the program ends next.
static void WritePendingText()
{
    const char* from = stdout->_IO_write_base;
    const char* const end = stdout->_IO_write_ptr;
    while (from != nullptr && from < end) {
        struct pollfd out = {STDOUT_FILENO, POLLOUT, 0};
        if (poll(&out, 1, WriteWaitMs) != 1 || (out.revents & POLLOUT) == 0)
            return;
        const size_t chunk = end - from < PIPE_BUF ? static_cast<size_t>(end - from) : PIPE_BUF;
        const ssize_t written = write(STDOUT_FILENO, from, chunk);
        if (written <= 0)
            return;
        from += written;
    }
}

// From a handler: the program dies of the signal at once.
static void EndNow(int number)
{
    WritePendingText();
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
    raise(number);      // held while the handler blocks it; delivered below
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, number);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    _exit(128 + number);
}

static void NoteEndingSignal(int number)
{
    if (EndingSignal != 0)
        EndNow(number);
    EndingSignal = number;
    alarm(FrameWaitSeconds);
}

// The frame did not end in time after the first signal.
static void EndOnFrameWait(int)
{
    EndNow(EndingSignal);
}

static void Catch(int number, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;     // the X connection's reads and writes go on
    sigemptyset(&action.sa_mask);     // one handler at a time: a second signal waits for the first's end
    for (int blocked : FrameEndingSignals)
        sigaddset(&action.sa_mask, blocked);
    sigaddset(&action.sa_mask, SIGALRM);
    sigaction(number, &action, nullptr);
}

void EndFramesOnSignals()
{
    for (int number : FrameEndingSignals) {
        struct sigaction old;
        if (sigaction(number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        Catch(number, NoteEndingSignal);
    }
    Catch(SIGALRM, EndOnFrameWait);
}
