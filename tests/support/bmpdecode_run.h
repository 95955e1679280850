#pragma once
#include <filesystem>
#include <string>

namespace bmptest {

struct ToolRun {
    bool finished = false;  // ended on its own before the deadline
    int exitCode = -1;
    std::string out;  // what it printed on stdout
    std::string err;  // and on stderr
    long peakKib = 0;
};

// The command-line decoder, bmpdecode IN OUT, as a process: killed after a
// generous deadline (a run that needs longer is taken as hanging); its exit
// code, its output lines and its peak resident memory as the kernel accounts
// it (wait4, in peak_memory). Its lines and report are written into dir.
ToolRun runBmpdecode(const std::string& in, const std::string& out, const std::filesystem::path& dir);

}  // namespace bmptest
