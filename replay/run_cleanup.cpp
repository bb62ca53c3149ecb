// run_cleanup.cpp -- the list of what a run has made, and the signal handler
//
// The list lives in fixed buffers with atomic flags: a signal handler, the
// GIF's thread and the main thread may all read it at any moment.
// A slot is claimed, filled and only then marked as holding a name.
#include "replay/run_cleanup.h"

#include <atomic>       // the slots' flags, the clean-up's state
#include <csignal>      // sigaction, raise, the signal numbers
#include <cstdlib>      // atexit
#include <cstring>      // strlen, memcpy, strcmp
#include <ctime>        // nanosleep: the wait for a clean-up under way
#include <unistd.h>     // unlink, getpid

constexpr int    MaxRememberedFiles = 4;     // a GIF and a snapshot are the most pending at once
constexpr size_t MaxRememberedPath = 4096;
constexpr long   WaitPollNanoseconds = 10000000;
constexpr long   CleanUpWaitNanoseconds = 3000000000L;  // unlinking a few files takes far less

// Ending signals with a fixed number; SIGRTMIN to SIGRTMAX come on top.
// SIGTRAP is left to debuggers, SIGPIPE is ignored.
constexpr int EndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGABRT,   SIGBUS,    SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
    SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

enum SlotState { SlotFree, SlotFilling, SlotHeld };

static char             FileNames[MaxRememberedFiles][MaxRememberedPath];
static std::atomic<int> FileSlots[MaxRememberedFiles] = {};  // a SlotState each
static std::atomic<int> CleanUpState{0};                     // 0 not begun, 1 running, 2 done
static pid_t            OwnerPid = 0;                        // the replay: a forked child cleans up nothing
static sigset_t         EndingSet;                           // every caught signal

static void PauseBriefly()
{
    const timespec pause = {0, WaitPollNanoseconds};
    nanosleep(&pause, nullptr);
}

bool RememberFile(const char* path)
{
    const size_t length = strlen(path);
    if (length >= MaxRememberedPath)
        return false;
    for (std::atomic<int>& slot : FileSlots) {
        int expected = SlotFree;
        if (!slot.compare_exchange_strong(expected, SlotFilling))
            continue;
        memcpy(FileNames[&slot - FileSlots], path, length + 1);
        slot.store(SlotHeld);
        return true;
    }
    return false;
}

void ForgetFile(const char* path)
{
    for (std::atomic<int>& slot : FileSlots)
        if (slot.load() == SlotHeld && strcmp(FileNames[&slot - FileSlots], path) == 0)
            slot.store(SlotFree);
}

static void RemoveRememberedFiles()
{
    for (std::atomic<int>& slot : FileSlots) {
        if (slot.load() != SlotHeld)
            continue;
        unlink(FileNames[&slot - FileSlots]);
        slot.store(SlotFree);
    }
}

// The caller's thread takes no ending signal meanwhile, so its own handler
// cannot wait for a clean-up it interrupted; another thread's handler waits
// for the one under way, a bounded time.
void CleanUpRun()
{
    sigset_t before;
    sigprocmask(SIG_BLOCK, &EndingSet, &before);
    int state = 0;
    if (CleanUpState.compare_exchange_strong(state, 1)) {
        RemoveRememberedFiles();
        CleanUpState.store(2);
    } else {
        for (long waited = 0; CleanUpState.load() != 2 && waited < CleanUpWaitNanoseconds;
             waited += WaitPollNanoseconds)
            PauseBriefly();
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Cleans up, then dies of the same signal as without the handler: the
// signal is blocked in here, so the one raised arrives on return. A fault
// (SIGSEGV and the like) ends the process there too, with its core dump.
static void EndOnSignal(int number)
{
    if (getpid() == OwnerPid)
        CleanUpRun();
    std::signal(number, SIG_DFL);
    raise(number);
}

static void CatchSignal(int number)
{
    struct sigaction old;
    if (sigaction(number, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
        return;     // ignored at start, or handled by someone before us (a sanitizer): left as it is
    struct sigaction action = {};
    action.sa_handler = EndOnSignal;
    action.sa_mask = EndingSet;
    sigaction(number, &action, nullptr);
}

static void AtExit()
{
    CleanUpRun();
}

void CatchEndingSignals()
{
    OwnerPid = getpid();
    sigemptyset(&EndingSet);
    for (int number : EndingSignals)
        sigaddset(&EndingSet, number);
    for (int number = SIGRTMIN; number <= SIGRTMAX; number++)
        sigaddset(&EndingSet, number);
    for (int number = 1; number < NSIG; number++)
        if (sigismember(&EndingSet, number) == 1)
            CatchSignal(number);
    std::signal(SIGPIPE, SIG_IGN);
    atexit(AtExit);
}
