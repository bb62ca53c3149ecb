// virtual_display.cpp -- starting and stopping a private Xvfb
//
// Xvfb picks a free display itself and writes its number to the pipe given
// with -displayfd, so parallel replays never race for a display number. It
// admits only clients that present a fresh random cookie. The cookie lies in
// no file: it is written to an unnamed file in memory (memfd), which Xvfb
// inherits and reads as /proc/self/fd/N, and which the replay's own Xlib
// reads through XAUTHORITY, so nothing of it is left on disk whatever ends
// the run, and no other local user can connect.
#include "replay/virtual_display.h"

#include <chrono>       // the bounded wait for Xvfb's display number
#include <csignal>      // sigprocmask: no signal between the fork and noting Xvfb
#include <cstdlib>      // getenv, setenv
#include <cstring>      // strlen
#include <string>       // the authority entry, the display number
#include <fcntl.h>      // open: /dev/null for Xvfb's own output; fcntl
#include <poll.h>       // poll: waiting on the display pipe
#include <sys/mman.h>   // memfd_create: the cookie's unnamed file
#include <sys/prctl.h>  // PR_SET_PDEATHSIG: Xvfb goes when the replay is killed
#include <sys/random.h> // getrandom: the cookie
#include <sys/stat.h>   // fchmod
#include <unistd.h>     // fork, exec, pipe, write, close

#include "replay/run_cleanup.h"

constexpr int XvfbStartSeconds = 30;
constexpr int CookieBytes = 16;         // MIT-MAGIC-COOKIE-1 is 128 bits
constexpr char CookieName[] = "MIT-MAGIC-COOKIE-1";
constexpr unsigned FamilyWild = 0xffff; // an entry for any address

// Appends a field of an authority entry: its length, big-endian, then its bytes.
static void AppendField(std::string& entry, const void* bytes, size_t length)
{
    entry += static_cast<char>(length >> 8);
    entry += static_cast<char>(length & 0xff);
    entry.append(static_cast<const char*>(bytes), length);
}

// One entry with no address and no display number: Xvfb takes every entry
// of its -auth file, and the replay's own lookup matches this one whatever
// display number Xvfb picks.
static std::string AuthorityEntry(const unsigned char (&cookie)[CookieBytes])
{
    std::string entry;
    entry += static_cast<char>(FamilyWild >> 8);
    entry += static_cast<char>(FamilyWild & 0xff);
    AppendField(entry, "", 0);                          // address
    AppendField(entry, "", 0);                          // display number
    AppendField(entry, CookieName, strlen(CookieName));
    AppendField(entry, cookie, CookieBytes);
    return entry;
}

static bool DrawCookie(unsigned char (&cookie)[CookieBytes])
{
    return getrandom(cookie, CookieBytes, 0) == CookieBytes;
}

// The cookie never appears on a command line or in a named file: it goes
// straight into the unnamed one, readable by its owner alone. -1 on failure.
static int WriteAuthority()
{
    unsigned char cookie[CookieBytes];
    if (!DrawCookie(cookie))
        return -1;
    const int fd = memfd_create("vantor-replay-cookie", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    const std::string entry = AuthorityEntry(cookie);
    if (fchmod(fd, 0600) != 0 || write(fd, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size())) {
        close(fd);
        return -1;
    }
    return fd;
}

static std::string DescriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// In the child: quiet, tied to the replay's life, then Xvfb itself with the
// cookie's file kept open across the exec.
static void ExecXvfb(int displayFd, int authorityFd, pid_t replayPid, const sigset_t& mask)
{
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != replayPid)
        _exit(1);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    fcntl(authorityFd, F_SETFD, 0);
    const std::string fd = std::to_string(displayFd);
    const std::string authority = DescriptorPath(authorityFd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-auth", authority.c_str(), "-screen", "0", "1024x768x24",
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

// Signals wait until Xvfb is on the list, so that the clean-up of a signal
// in between does not miss it; the child restores the mask before the exec.
static pid_t ForkXvfb(int displayFd, int readFd, int authorityFd)
{
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const pid_t replayPid = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(readFd);
        ExecXvfb(displayFd, authorityFd, replayPid, before);
    }
    if (pid > 0)
        RememberProcess(pid);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return pid;
}

static bool StartVirtualDisplay(std::string& error)
{
    const int authority = WriteAuthority();
    if (authority < 0) {
        error = "cannot make a private authorisation file for Xvfb";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        close(authority);
        error = "cannot start Xvfb: no pipe";
        return false;
    }
    const pid_t pid = ForkXvfb(fds[1], fds[0], authority);
    close(fds[1]);
    std::string number;
    const bool started = pid > 0 && ReadDisplayNumber(fds[0], number);
    close(fds[0]);
    if (!started) {
        StopRememberedProcess();
        close(authority);
        error = "cannot start Xvfb for a virtual display (is it installed?)";
        return false;
    }
    // The unnamed file stays open for the whole run: Xlib reads it at each connection.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("XAUTHORITY", DescriptorPath(authority).c_str(), 1);
    return true;
}

bool EnsureDisplay(std::string& error)
{
    const char* display = getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0')
        return true;
    return StartVirtualDisplay(error);
}
