// The bmpdecode tool as a process, over ordinary, broken and hostile files:
// its exit code, its lines and its output file; it answers at once with the
// loader's message, and its memory stays small whatever the file claims.
// Outputs that are not checked go to /dev/null, so a bomb writes nothing to
// disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "bmp_builder.h"
#include "bmp_file.h"
#include "bmpdecode_run.h"
#include "framework/bmp/bmp.h"

namespace {

namespace fs = std::filesystem;

constexpr long kPeakLimitKiB = 64 * 1024;
constexpr int64_t kThreeGB = int64_t(3) << 30;

// Makes the input at `path` (in the case's folder) and returns the path to
// decode, which may be another; may hold a resource (a pipe's writer) in
// `release` until the run ends.
using Input = std::function<std::string(const fs::path& path, std::function<void()>& release)>;

// Where the tool writes.
enum class Output {
    discarded,      // /dev/null
    file,           // a new file in the case's folder
    longerFile,     // a file there that already holds more bytes than the output
    missingFolder,  // a file in a folder that does not exist
};

struct ToolCase {
    std::string name;
    Input input;
    Output output;
    int exitCode;
    std::string err;  // "%s" stands for the input's path, "%o" for the output's
    std::string out = "";
    // What the output file holds, or nullopt when there must be none (a
    // discarded output is not looked at).
    std::optional<std::string> written = std::nullopt;
};

void PrintTo(const ToolCase& c, std::ostream* os)
{
    *os << c.name;
}

Input file(std::vector<uint8_t> bytes, const std::string& name = "input.bmp")
{
    return [bytes, name](const fs::path& path, std::function<void()>&) {
        const fs::path named = path.parent_path() / name;
        writeBytes(named.string(), bytes);
        return named.string();
    };
}

// A file of `size` bytes that holds `head` and nothing but holes after it.
Input sparse(std::vector<uint8_t> head, int64_t size)
{
    return [head, size](const fs::path& path, std::function<void()>&) {
        writeBytes(path.string(), head);
        EXPECT_EQ(::truncate(path.c_str(), off_t(size)), 0);
        return path.string();
    };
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
        form.coloursUsed = 2;
    }
    return form;
}

const std::string kPamHeader1x1 = "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";

// The PAM that bmpdecode should write for a file: the loader's whole decode.
std::string expectedPam(const std::vector<uint8_t>& file)
{
    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result decoded = bmp::decode(source, bmp::Whole{});
    const bmp::Pixmap& p = decoded.pixels;
    std::string pam = "P7\nWIDTH " + std::to_string(p.width) + "\nHEIGHT " + std::to_string(p.height) +
                      "\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            pam += {char(p.row(y)[x] >> 16), char(p.row(y)[x] >> 8), char(p.row(y)[x])};
    return pam;
}

// Pictures larger than the tool's read buffer and its output pieces, in both
// row orders, cut short, and run-length compressed: the loader's pixels.
std::vector<ToolCase> largePictures()
{
    std::mt19937 random(7);
    bmptest::BmpForm bottomUp;
    bottomUp.width = 20000;
    bottomUp.height = 70;
    bottomUp.pixels.resize(size_t(bottomUp.width) * 3 * size_t(bottomUp.height));
    for (uint8_t& b : bottomUp.pixels)
        b = uint8_t(random());
    bmptest::BmpForm topDown = bottomUp;
    topDown.height = -bottomUp.height;
    std::vector<uint8_t> cut = bmptest::build(bottomUp);
    cut.resize(cut.size() - 1234567);
    bmptest::BmpForm rle;
    rle.width = 3000;
    rle.height = 500;
    rle.bits = 8;
    rle.compression = 1;
    for (uint32_t i = 0; i < 256; ++i)
        rle.palette.push_back(random() & 0xFFFFFF);
    for (int32_t y = 0; y < rle.height; ++y) {
        for (int32_t x = 0; x < rle.width; x += 200)
            rle.pixels.insert(rle.pixels.end(), {200, uint8_t(random())});
        rle.pixels.insert(rle.pixels.end(), {0, 0});
    }
    std::vector<ToolCase> cases;
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<uint8_t>>>{
             {"LargeBottomUp", bmptest::build(bottomUp)},
             {"LargeTopDown", bmptest::build(topDown)},
             {"LargeCut", cut},
             {"LargeRle8", bmptest::build(rle)},
         })
        cases.push_back({name, file(bytes), Output::file, 0, "", "", expectedPam(bytes)});
    return cases;
}

std::vector<ToolCase> toolCases()
{
    bmptest::BmpForm small;
    small.width = 3;
    small.height = 2;
    small.bits = 24;
    small.pixels = bmptest::packRows({{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0xD0E0F0, 0x010203}}, 24, false);
    bmptest::BmpForm one;
    one.pixels = {0x30, 0x20, 0x10, 0};
    const std::vector<uint8_t> onePixel = bmptest::build(one);
    bmptest::BmpForm tiny;
    tiny.pixels = {1, 2, 3, 0};

    const int32_t k27 = int32_t(1) << 27;
    bmptest::BmpForm core = bomb(24, 16384, 8192);
    core.headerBytes = 12;
    bmptest::BmpForm rle4 = bomb(4, 16384, 8192, 2);
    rle4.pixels = {0, 0, 0, 0};  // end of line, end of line: two black rows, then the data ends
    // One pixel every 32 rows (every 2 MiB of store): 1.5 KiB that must not
    // make the store resident in huge pages.
    bmptest::BmpForm scattered = bomb(8, 16384, 8192, 1);
    for (int32_t y = 0; y < 8192; y += 32)
        scattered.pixels.insert(scattered.pixels.end(), {1, 1, 0, 2, 0, 32});

    const std::string cannotOpen = "Cannot open file %s\n";
    std::vector<ToolCase> cases = {
        // Ordinary files, whatever their name.
        {"WritesPamWhateverTheExtension", file(bmptest::build(small), "picture.dat"), Output::file, 0, "", "",
         "P7\nWIDTH 3\nHEIGHT 2\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n"
         "\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\x01\x02\x03"},
        {"EmptyFilePrintsEmptyAndWritesNothing", file({}), Output::file, 0, "", "empty\n"},
        {"ALongerOutputFileIsCutToLength", file(bmptest::build(tiny)), Output::longerFile, 0, "", "",
         kPamHeader1x1 + "\x03\x02\x01"},
        {"UnwritableOutputExitsWithTwo", file(bmptest::build(tiny)), Output::missingFolder, 2,
         "Cannot write file %o: No such file or directory\n"},

        // The loader's errors are the only line on stderr.
        {"TextIsNotValid", file({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'}),
         Output::file, 1, "Bitmap image is not valid\n"},
        {"ShortIsAStreamReadError", file({'B', 'M', 0, 0}), Output::file, 1, "Stream read error\n"},
        {"HugeIsTooLarge", file(bmptest::build(bomb(24, 100000, 100000))), Output::file, 1,
         "Bitmap image is too large\n"},
        {"MissingFileCannotBeOpened",
         [](const fs::path& path, std::function<void()>&) { return (path.parent_path() / "no such.bmp").string(); },
         Output::file, 1, cannotOpen},

        // What is not a regular file is refused at once.
        {"PipeWithNoWriter",
         [](const fs::path& path, std::function<void()>&) {
             ::mkfifo(path.c_str(), 0600);
             return path.string();
         },
         Output::discarded, 1, cannotOpen},
        {"PipeWhoseWriterSendsNothing",
         [](const fs::path& path, std::function<void()>& release) {
             ::mkfifo(path.c_str(), 0600);
             const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
             release = [writer] { ::close(writer); };
             return path.string();
         },
         Output::discarded, 1, cannotOpen},
        {"DevZero", [](const fs::path&, std::function<void()>&) { return std::string("/dev/zero"); }, Output::discarded,
         1, cannotOpen},
        {"Directory",
         [](const fs::path& path, std::function<void()>&) {
             fs::create_directory(path);
             return path.string();
         },
         Output::discarded, 1, cannotOpen},

        // Files that claim far more than they hold.
        {"ThreeGigabytesThatAreNotABitmap",
         sparse({'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p', '!', '!', '!'}, kThreeGB),
         Output::discarded, 1, "Bitmap image is not valid\n"},
        {"OnePixelAtTheHeadOfThreeGigabytes", sparse(onePixel, kThreeGB), Output::file, 0, "", "",
         kPamHeader1x1 + "\x10\x20\x30"},
        {"Bomb24Bit", file(bmptest::build(bomb(24, 16384, 8192))), Output::discarded, 0, ""},
        {"BombPaletted8Bit", file(bmptest::build(bomb(8, 16384, 8192))), Output::discarded, 0, ""},
        {"BombRle8", file(bmptest::build(bomb(8, 16384, 8192, 1))), Output::discarded, 0, ""},
        {"BombRle4", file(bmptest::build(rle4)), Output::discarded, 0, ""},
        {"BombRle8ScatteredPixels", file(bmptest::build(scattered)), Output::discarded, 0, ""},
        {"Bomb1Bit", file(bmptest::build(bomb(1, 16384, 8192))), Output::discarded, 0, ""},
        {"BombOs2", file(bmptest::build(core)), Output::discarded, 0, ""},
        {"BombTopDown", file(bmptest::build(bomb(24, 16384, -8192))), Output::discarded, 0, ""},
        {"BombOneRow", file(bmptest::build(bomb(1, k27, 1))), Output::discarded, 0, ""},
        {"BombOneColumn", file(bmptest::build(bomb(32, 1, k27))), Output::discarded, 0, ""},
        {"BombOneRowRle8", file(bmptest::build(bomb(8, k27, 1, 1))), Output::discarded, 0, ""},
    };
    for (ToolCase& c : largePictures())
        cases.push_back(std::move(c));
    return cases;
}

class BmpDecodeTool : public testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("bmpdecode-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(BmpDecodeTool, AnswersAtOnceWithLittleMemory)
{
    const ToolCase& c = GetParam();
    std::function<void()> release = [] {};
    const std::string in = c.input(dir_ / "input.bmp", release);
    std::string out = (dir_ / "out.pam").string();
    if (c.output == Output::discarded)
        out = "/dev/null";
    else if (c.output == Output::missingFolder)
        out = (dir_ / "missing-folder" / "out.pam").string();
    else if (c.output == Output::longerFile)
        writeBytes(out, std::string(5000, 'x'));
    const bmptest::ToolRun run = bmptest::runBmpdecode(in, out, dir_);
    release();

    ASSERT_TRUE(run.finished) << "still running after the deadline";
    EXPECT_EQ(run.exitCode, c.exitCode);
    std::string err = c.err;
    if (const size_t at = err.find("%s"); at != std::string::npos)
        err.replace(at, 2, in);
    if (const size_t at = err.find("%o"); at != std::string::npos)
        err.replace(at, 2, out);
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.out, c.out);
    EXPECT_LT(run.peakKib, kPeakLimitKiB) << "peak resident memory in KiB";
    if (c.output != Output::discarded) {
        if (c.written) {
            EXPECT_TRUE(readBytes(out) == *c.written) << "the output file differs";
        } else {
            EXPECT_FALSE(fs::exists(out));
        }
    }
    RecordProperty("peak_kib", std::to_string(run.peakKib));
}

INSTANTIATE_TEST_SUITE_P(Table, BmpDecodeTool, testing::ValuesIn(toolCases()),
                         [](const testing::TestParamInfo<ToolCase>& info) { return info.param.name; });

}  // namespace
