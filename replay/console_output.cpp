// console_output.cpp -- stdout through fopencookie, with the errno of a failed write
#include "replay/console_output.h"

#include <sys/stat.h>   // fstat: the buffer size stdio would choose
#include <unistd.h>     // write, isatty, STDOUT_FILENO

#include <cerrno>       // errno
#include <cstdio>       // fopencookie, setvbuf, ferror, fflush
#include <cstring>      // strerror

static int ConsoleErrno = 0;    // errno of the first write to descriptor 1 that failed; 0 while none

// stdio's write of its buffer: all of it, or a short count, which sets the
// stream's error flag, with the reason kept here.
static ssize_t WriteConsole(void*, const char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(STDOUT_FILENO, bytes + done, size - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (ConsoleErrno == 0)
            ConsoleErrno = written < 0 ? errno : EIO;
        break;
    }
    return static_cast<ssize_t>(done);
}

// The buffer stdio gives a stream on the descriptor: its block size, by
// lines on a terminal.
static void BufferAsStdout(FILE* stream)
{
    struct stat status;
    const size_t size = fstat(STDOUT_FILENO, &status) == 0 && status.st_blksize > 0
                            ? static_cast<size_t>(status.st_blksize) : BUFSIZ;
    setvbuf(stream, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, size);
}

// glibc lets stdout be assigned. Should the stream not be made, stdout stays
// as it was: a failure is still seen, only its reason is not known.
void WatchConsoleOutput()
{
    fflush(stdout);
    const cookie_io_functions_t functions = {nullptr, WriteConsole, nullptr, nullptr};
    FILE* watched = fopencookie(nullptr, "w", functions);
    if (watched == nullptr)
        return;
    BufferAsStdout(watched);
    stdout = watched;
}

bool ConsoleOutputFailed(std::string& reason)
{
    if (!ferror(stdout))
        return false;
    reason = ConsoleErrno != 0 ? strerror(ConsoleErrno) : "write error";
    return true;
}

bool FlushConsoleOutputFailed(std::string& reason)
{
    fflush(stdout);
    return ConsoleOutputFailed(reason);
}
