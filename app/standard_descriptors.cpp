// standard_descriptors.cpp -- a closed standard descriptor reopened on /dev/null
#include "app/standard_descriptors.h"

#include <cerrno>       // errno, EBADF
#include <fcntl.h>      // fcntl, open
#include <unistd.h>     // STDIN_FILENO, dup2, close

static bool IsClosed(int fd)
{
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Reads on descriptor 0 find the end at once, writes on 1 and 2 go nowhere.
static void OpenOnDevNull(int fd)
{
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null < 0 || null == fd)
        return;
    dup2(null, fd);
    close(null);
}

// Visited in the order 0, 1, 2, open hands out the closed number itself;
// the dup2 in OpenOnDevNull only guards against anything else.
void OpenStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++)
        if (IsClosed(fd))
            OpenOnDevNull(fd);
}
