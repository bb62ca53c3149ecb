// virtual_display.cpp -- starting and stopping a private Xvfb
//
// Xvfb picks a free display itself and writes its number to the pipe given
// with -displayfd, so parallel replays never race for a display number. It
// admits only clients that present a fresh random cookie, kept in a file of
// the replay's own in a private folder: no other local user can connect.
#include "replay/virtual_display.h"

#include <chrono>       // the bounded wait for Xvfb's display number
#include <csignal>      // kill, signal, raise: Xvfb and the cookie go with the replay
#include <cstdlib>      // getenv, setenv, atexit, mkdtemp
#include <cstring>      // strlen, memcpy
#include <string>       // the authority entry, the display number
#include <fcntl.h>      // open: /dev/null for Xvfb's own output, the cookie file
#include <poll.h>       // poll: waiting on the display pipe
#include <sys/prctl.h>  // PR_SET_PDEATHSIG: Xvfb goes when the replay is killed
#include <sys/random.h> // getrandom: the cookie
#include <sys/wait.h>   // waitpid
#include <unistd.h>     // fork, exec, pipe, unlink, rmdir

constexpr int XvfbStartSeconds = 30;
constexpr int CookieBytes = 16;         // MIT-MAGIC-COOKIE-1 is 128 bits
constexpr char CookieName[] = "MIT-MAGIC-COOKIE-1";
constexpr unsigned FamilyWild = 0xffff; // an entry for any address

// Fixed buffers, so that the signal handler can remove them safely.
static pid_t XvfbPid = 0;
static char  AuthorityFolder[] = "/tmp/vantor-replay-XXXXXX";   // mode 0700, made by mkdtemp
static char  AuthorityFile[sizeof AuthorityFolder + 16] = "";   // the cookie, mode 0600; "" when none

// Async-signal-safe: unlink and rmdir only.
static void RemoveAuthority()
{
    if (AuthorityFile[0] == '\0')
        return;
    unlink(AuthorityFile);
    rmdir(AuthorityFolder);
    AuthorityFile[0] = '\0';
}

static void StopVirtualDisplay()
{
    if (XvfbPid > 0) {
        kill(XvfbPid, SIGTERM);
        waitpid(XvfbPid, nullptr, 0);
        XvfbPid = 0;
    }
    RemoveAuthority();
}

// Cleans up and then dies of the same signal, as without the handler.
static void StopOnSignal(int number)
{
    StopVirtualDisplay();
    std::signal(number, SIG_DFL);
    raise(number);
}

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

// The cookie never appears on a command line: it goes straight into the file.
static bool WriteAuthority()
{
    unsigned char cookie[CookieBytes];
    if (!DrawCookie(cookie) || mkdtemp(AuthorityFolder) == nullptr)
        return false;
    memcpy(AuthorityFile, AuthorityFolder, sizeof AuthorityFolder);
    memcpy(AuthorityFile + strlen(AuthorityFolder), "/Xauthority", sizeof "/Xauthority");
    const int fd = open(AuthorityFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        rmdir(AuthorityFolder);
        AuthorityFile[0] = '\0';
        return false;
    }
    const std::string entry = AuthorityEntry(cookie);
    const bool written = write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        RemoveAuthority();
        return false;
    }
    return true;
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
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-auth", AuthorityFile, "-screen", "0", "1024x768x24",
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
    if (!WriteAuthority()) {
        error = "cannot make a private authorisation file for Xvfb";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        RemoveAuthority();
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
    setenv("XAUTHORITY", AuthorityFile, 1);
    return true;
}

// Installed once Xvfb runs, in the replay alone (not in Xvfb's child before exec).
static void StopOnExitOrSignal()
{
    atexit(StopVirtualDisplay);
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, StopOnSignal);
}

bool EnsureDisplay(std::string& error)
{
    const char* display = getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0')
        return true;
    if (!StartVirtualDisplay(error))
        return false;
    StopOnExitOrSignal();
    return true;
}
