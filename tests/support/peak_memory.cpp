// peak_memory REPORT COMMAND [ARG...]: runs COMMAND and writes to REPORT its
// exit code (-1 if a signal ended it) and its peak resident memory in KiB, as
// wait4 gives them. A small process of its own, so the figure is the
// command's: a child forked straight from a large test program would start
// with that program's resident pages counted.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_memory REPORT COMMAND [ARG...]\n");
        return 2;
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return 2;
    std::FILE* report = std::fopen(argv[1], "w");
    if (!report)
        return 2;
    std::fprintf(report, "%d %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss);
    return std::fclose(report) == 0 ? 0 : 2;
}
