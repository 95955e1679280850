// Hostile and odd files through bmpdecode as a process: it answers at once,
// with the loader's message, and its memory stays small whatever the file
// claims. Outputs go to /dev/null, so a bomb writes nothing to disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "bmp_builder.h"
#include "bmp_file.h"

namespace {

namespace fs = std::filesystem;

// Generous: a run that needs longer than this is taken as hanging.
constexpr auto kDeadline = std::chrono::seconds(20);
constexpr long kPeakLimitKiB = 64 * 1024;
constexpr int64_t kThreeGB = int64_t(3) << 30;

struct ToolRun {
    bool finished = false;
    int exit_code = -1;
    std::string out;
    std::string err;
    long peak_kib = 0;
};

// bmpdecode IN OUT, killed at the deadline; its exit code, output lines and
// peak resident memory as the kernel accounts it (wait4, in peak_memory).
ToolRun bmpdecode(const std::string& in, const std::string& out, const fs::path& dir)
{
    const fs::path out_file = dir / "stdout", err_file = dir / "stderr", report = dir / "report";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        const int o = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
        return run;
    }
    std::ifstream(report) >> run.exit_code >> run.peak_kib;
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.out = ReadBytes(out_file.string());
    run.err = ReadBytes(err_file.string());
    return run;
}

// A file of `size` bytes that holds `head` and nothing but holes after it.
void sparseFile(const fs::path& path, const std::vector<uint8_t>& head, int64_t size)
{
    WriteBytes(path.string(), head);
    ASSERT_EQ(::truncate(path.c_str(), off_t(size)), 0);
}

bmptest::BmpForm bomb(uint16_t bits, int32_t width, int32_t height, uint32_t compression = 0)
{
    bmptest::BmpForm form;
    form.width = width;
    form.height = height;
    form.bits = bits;
    form.compression = compression;
    if (bits <= 8) {
        form.palette = {0xFFFFFF, 0x000000};
        form.colours_used = 2;
    }
    return form;
}

std::vector<uint8_t> onePixel()
{
    bmptest::BmpForm form;
    form.pixels = {0x30, 0x20, 0x10, 0};
    return bmptest::build(form);
}

struct HostileCase {
    std::string name;
    // Makes the input at `path` (in the test's folder); may return a path to
    // use instead, and may hold a resource (a pipe's writer) until the run ends.
    std::function<std::string(const fs::path& path, std::function<void()>& release)> make;
    int exit_code;
    std::string err;  // "%s" stands for the input's path
    std::string out;  // expected output file, or empty for /dev/null
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kCannotOpen = "Cannot open file %s\n";

std::function<std::string(const fs::path&, std::function<void()>&)> file(std::vector<uint8_t> bytes)
{
    return [bytes](const fs::path& path, std::function<void()>&) {
        WriteBytes(path.string(), bytes);
        return path.string();
    };
}

std::vector<HostileCase> hostileCases()
{
    const int32_t k27 = int32_t(1) << 27;
    bmptest::BmpForm core = bomb(24, 16384, 8192);
    core.header_bytes = 12;
    bmptest::BmpForm rle4 = bomb(4, 16384, 8192, 2);
    rle4.pixels = {0, 0, 0, 0};  // end of line, end of line: two black rows, then the data ends
    // One pixel every 32 rows (every 2 MiB of store): 1.5 KiB that must not
    // make the store resident in huge pages.
    bmptest::BmpForm scattered = bomb(8, 16384, 8192, 1);
    for (int32_t y = 0; y < 8192; y += 32)
        scattered.pixels.insert(scattered.pixels.end(), {1, 1, 0, 2, 0, 32});
    return {
        {"PipeWithNoWriter",
         [](const fs::path& path, std::function<void()>&) {
             ::mkfifo(path.c_str(), 0600);
             return path.string();
         },
         1, kCannotOpen, ""},
        {"PipeWhoseWriterSendsNothing",
         [](const fs::path& path, std::function<void()>& release) {
             ::mkfifo(path.c_str(), 0600);
             const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
             release = [writer] { ::close(writer); };
             return path.string();
         },
         1, kCannotOpen, ""},
        {"DevZero", [](const fs::path&, std::function<void()>&) { return std::string("/dev/zero"); }, 1, kCannotOpen,
         ""},
        {"Directory",
         [](const fs::path& path, std::function<void()>&) {
             fs::create_directory(path);
             return path.string();
         },
         1, kCannotOpen, ""},
        {"ThreeGigabytesThatAreNotABitmap",
         [](const fs::path& path, std::function<void()>&) {
             sparseFile(path, {'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p', '!', '!', '!'}, kThreeGB);
             return path.string();
         },
         1, "Bitmap image is not valid\n", ""},
        {"OnePixelAtTheHeadOfThreeGigabytes",
         [](const fs::path& path, std::function<void()>&) {
             sparseFile(path, onePixel(), kThreeGB);
             return path.string();
         },
         0, "", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n\x10\x20\x30"},
        {"Bomb24Bit", file(bmptest::build(bomb(24, 16384, 8192))), 0, "", ""},
        {"BombPaletted8Bit", file(bmptest::build(bomb(8, 16384, 8192))), 0, "", ""},
        {"BombRle8", file(bmptest::build(bomb(8, 16384, 8192, 1))), 0, "", ""},
        {"BombRle4", file(bmptest::build(rle4)), 0, "", ""},
        {"BombRle8ScatteredPixels", file(bmptest::build(scattered)), 0, "", ""},
        {"Bomb1Bit", file(bmptest::build(bomb(1, 16384, 8192))), 0, "", ""},
        {"BombOs2", file(bmptest::build(core)), 0, "", ""},
        {"BombTopDown", file(bmptest::build(bomb(24, 16384, -8192))), 0, "", ""},
        {"BombOneRow", file(bmptest::build(bomb(1, k27, 1))), 0, "", ""},
        {"BombOneColumn", file(bmptest::build(bomb(32, 1, k27))), 0, "", ""},
        {"BombOneRowRle8", file(bmptest::build(bomb(8, k27, 1, 1))), 0, "", ""},
    };
}

class HostileFiles : public testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("hostile-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(HostileFiles, AnswerAtOnceWithLittleMemory)
{
    const HostileCase& c = GetParam();
    std::function<void()> release = [] {};
    const std::string in = c.make(dir_ / "input.bmp", release);
    const std::string out = c.out.empty() ? "/dev/null" : (dir_ / "out.pam").string();
    const ToolRun run = bmpdecode(in, out, dir_);
    release();

    ASSERT_TRUE(run.finished) << "still running after the deadline";
    EXPECT_EQ(run.exit_code, c.exit_code);
    std::string err = c.err;
    if (const size_t at = err.find("%s"); at != std::string::npos)
        err.replace(at, 2, in);
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.out, "");
    EXPECT_LT(run.peak_kib, kPeakLimitKiB) << "peak resident memory in KiB";
    if (!c.out.empty()) {
        EXPECT_EQ(ReadBytes(out), c.out);
    }
    RecordProperty("peak_kib", std::to_string(run.peak_kib));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, testing::ValuesIn(hostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
