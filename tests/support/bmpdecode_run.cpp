/*
 * Runs the decoder under the peak_memory helper in a forked child, with both output streams sent
 * to files. The parent polls until the child ends or the deadline passes, then gathers the report
 * and the outputs.
 */
#include "bmpdecode_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "bmp_file.h"

namespace bmptest {
namespace {

constexpr auto kDeadline = std::chrono::seconds(20);

}  // namespace

ToolRun runBmpdecode(const std::string& in, const std::string& out, const std::filesystem::path& dir)
{
    const std::filesystem::path outFile = dir / "stdout", errFile = dir / "stderr", report = dir / "report";
    const pid_t pid = ::fork();
    // The child leads a process group of its own, so the later kill of -pid reaches the helper and
    // the decoder it forks.
    if (pid == 0) {
        ::setpgid(0, 0);
        const int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execl(PEAK_MEMORY_PATH, PEAK_MEMORY_PATH, report.c_str(), BMPDECODE_PATH, in.c_str(), out.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ToolRun run;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        // A run that was killed keeps the defaults: finished false, exit code -1, no output.
        return run;
    }
    // A report of "3 5120" gives exit code 3 and a peak of 5120 KiB.
    std::ifstream(report) >> run.exitCode >> run.peakKib;
    // This status is the helper's, which is 0 once the report is written, so a decoder that exits
    // with 1 still counts as finished.
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.out = readBytes(outFile.string());
    run.err = readBytes(errFile.string());
    return run;
}

}  // namespace bmptest
