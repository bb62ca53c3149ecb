// virtual_display.cpp -- starting and stopping a private Xvfb
//
// Xvfb picks a free display itself and writes its number to the pipe given
// with -displayfd, so parallel replays never race for a display number.
#include "replay/virtual_display.h"

#include <chrono>       // the bounded wait for Xvfb's display number
#include <csignal>      // kill, SIGTERM
#include <cstdlib>      // getenv, setenv, atexit
#include <fcntl.h>      // open: /dev/null for Xvfb's own output
#include <poll.h>       // poll: waiting on the display pipe
#include <sys/prctl.h>  // PR_SET_PDEATHSIG: Xvfb goes when the replay is killed
#include <sys/wait.h>   // waitpid
#include <unistd.h>     // fork, exec, pipe

constexpr int XvfbStartSeconds = 30;

static pid_t XvfbPid = 0;

static void StopVirtualDisplay()
{
    if (XvfbPid <= 0)
        return;
    kill(XvfbPid, SIGTERM);
    waitpid(XvfbPid, nullptr, 0);
    XvfbPid = 0;
}

// In the child: quiet, tied to the replay's life, then Xvfb itself.
static void ExecXvfb(int displayFd, pid_t replayPid)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != replayPid)
        _exit(1);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(displayFd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
}

// Xvfb writes the display number and a newline once it accepts clients.
static bool ReadDisplayNumber(int fd, std::string& number)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(XvfbStartSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait = {fd, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char c;
        if (read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return !number.empty();
        number += c;
    }
    return false;
}

static bool StartVirtualDisplay(std::string& error)
{
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot start Xvfb: no pipe";
        return false;
    }
    const pid_t replayPid = getpid();
    XvfbPid = fork();
    if (XvfbPid == 0) {
        close(fds[0]);
        ExecXvfb(fds[1], replayPid);
    }
    close(fds[1]);
    std::string number;
    const bool started = XvfbPid > 0 && ReadDisplayNumber(fds[0], number);
    close(fds[0]);
    if (!started) {
        StopVirtualDisplay();
        error = "cannot start Xvfb for a virtual display (is it installed?)";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

bool EnsureDisplay(std::string& error)
{
    const char* display = getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0')
        return true;
    if (!StartVirtualDisplay(error))
        return false;
    atexit(StopVirtualDisplay);
    return true;
}
