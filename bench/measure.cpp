// measure.cpp -- vantor-measure: runs one command and prints its wall time,
// CPU time and peak memory
//
// Usage: vantor-measure COMMAND [ARGUMENTS...]. The command's standard output
// goes to /dev/null; its standard error passes through. Prints one line,
// "WALL CPU PEAK STATUS": seconds from start to exit, user plus system seconds
// of the command (and of its threads), its peak resident set in kB, and its
// exit status. Exits 0 when the command exited 0, else 1.
#include <fcntl.h>          // open: /dev/null
#include <sys/resource.h>   // rusage
#include <sys/wait.h>       // wait4
#include <unistd.h>         // fork, execvp, dup2

#include <chrono>           // steady_clock: wall time
#include <cstdio>           // printf, fprintf

static double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

[[noreturn]] static void ExecQuiet(char** command)
{
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    execvp(command[0], command);
    fprintf(stderr, "vantor-measure: cannot run %s\n", command[0]);
    _exit(127);
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: vantor-measure COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        fprintf(stderr, "vantor-measure: cannot fork\n");
        return 1;
    }
    if (child == 0)
        ExecQuiet(argv + 1);
    int status = 0;
    rusage usage = {};
    if (wait4(child, &status, 0, &usage) != child) {
        fprintf(stderr, "vantor-measure: lost the command\n");
        return 1;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printf("%.6f %.6f %ld %d\n", wall.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
           usage.ru_maxrss, exitStatus);
    return exitStatus == 0 ? 0 : 1;
}
