// The bmpdecode tool as a process: its output file, its lines and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>
#include <string>

#include "bmp_builder.h"
#include "bmp_file.h"
#include "bmp_reader.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays -1 when the command did not exit normally.
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Gives each test a folder of its own; the process id and the test name keep parallel runs apart.
class BmpDecodeTool : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("bmpdecode-test-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise bring old files
        // into the test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the tool through the shell and waits for it, so the redirected files are complete when
    // they are read. The single quotes keep paths with spaces whole; a path must not hold a single
    // quote itself.
    ToolRun run(const std::string& in, const std::string& out)
    {
        const std::string command = "'" BMPDECODE_PATH "' '" + in + "' '" + out + "' >'" + (dir_ / "stdout").string() +
                                    "' 2>'" + (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        ToolRun result;
        // std::system returns a wait status, not the exit code, so the code has to be unpacked
        // first.
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadBytes((dir_ / "stdout").string());
        result.err = ReadBytes((dir_ / "stderr").string());
        return result;
    }

    fs::path dir_;
};

TEST_F(BmpDecodeTool, WritesPamWhateverTheExtension)
{
    bmptest::BmpForm form;
    form.width = 3;
    form.height = 2;
    form.bits = 24;
    form.pixels = bmptest::packRows({{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0xD0E0F0, 0x010203}}, 24, false);
    WriteBytes((dir_ / "picture.dat").string(), bmptest::build(form));

    const ToolRun r = run((dir_ / "picture.dat").string(), (dir_ / "out.pam").string());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const std::string header = "P7\nWIDTH 3\nHEIGHT 2\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
    // 3 * 2 pixels of three bytes, red first and top row first, with no padding between rows. None
    // of the bytes is zero, which would end the string early.
    const std::string pixels = "\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\x01\x02\x03";
    EXPECT_EQ(ReadBytes((dir_ / "out.pam").string()), header + pixels);
}

TEST_F(BmpDecodeTool, EmptyFilePrintsEmptyAndWritesNothing)
{
    WriteBytes((dir_ / "empty.bmp").string(), std::vector<uint8_t>{});
    const ToolRun r = run((dir_ / "empty.bmp").string(), (dir_ / "out.pam").string());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "empty\n");
    EXPECT_EQ(r.err, "");
    // An empty input counts as success, so the missing output file and the printed word are what
    // tell it from a decoded picture.
    EXPECT_FALSE(fs::exists(dir_ / "out.pam"));
}

TEST_F(BmpDecodeTool, LoaderErrorsAreTheOnlyLineOnStderr)
{
    // Never created. The space in the name also shows that the path reaches the tool in one piece.
    const std::string missing = (dir_ / "no such.bmp").string();
    const struct {
        std::string file;
        std::vector<uint8_t> bytes;
        std::string line;
    } cases[] = {
        {"text.bmp",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'},
         "Bitmap image is not valid\n"},
        {"short.bmp", {'B', 'M', 0, 0}, "Stream read error\n"},
        {"huge.bmp",
         [] {
             // 100000 * 100000 is ten thousand million pixels, more than 32 bits can count.
             bmptest::BmpForm f;
             f.width = 100000;
             f.height = 100000;
             return bmptest::build(f);
         }(),
         "Bitmap image is too large\n"},
    };
    for (const auto& c : cases) {
        WriteBytes((dir_ / c.file).string(), c.bytes);
        const ToolRun r = run((dir_ / c.file).string(), (dir_ / "out.pam").string());
        EXPECT_EQ(r.exit_code, 1) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, c.line) << c.file;
        // The cases share one output path, so a file left by one would also fail those after it.
        EXPECT_FALSE(fs::exists(dir_ / "out.pam")) << c.file;
    }
    const ToolRun r = run(missing, (dir_ / "out.pam").string());
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "Cannot open file " + missing + "\n");
}

// The PAM that bmpdecode should write for a file: the loader's whole decode.
std::string expectedPam(const std::vector<uint8_t>& file)
{
    // Decodes in this process with the loader itself, so a comparison shows whether the tool
    // passes on the loader's pixels, not whether the loader is right.
    const bmp::Result decoded = bmp::decode(file.data(), file.size());
    const Pixmap& p = decoded.pixels;
    std::string pam = "P7\nWIDTH " + std::to_string(p.width) + "\nHEIGHT " + std::to_string(p.height) +
                      "\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
    // Each char cast keeps the low eight bits, so 0x102030 is added as 10 20 30, red first.
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            pam += {char(p.row(y)[x] >> 16), char(p.row(y)[x] >> 8), char(p.row(y)[x])};
    return pam;
}

TEST_F(BmpDecodeTool, LargePicturesGiveTheLoadersPixels)
{
    // Larger than the tool's read buffer and its output pieces, in both row
    // orders, cut short, and run-length compressed.
    std::mt19937 random(7);
    bmptest::BmpForm bottom_up;
    bottom_up.width = 20000;
    bottom_up.height = 70;
    // A row takes 20000 * 3 = 60000 bytes, already a multiple of four, so the buffer needs no
    // padding; 70 rows make 4,200,000 bytes.
    bottom_up.pixels.resize(size_t(bottom_up.width) * 3 * size_t(bottom_up.height));
    for (uint8_t& b : bottom_up.pixels)
        b = uint8_t(random());
    bmptest::BmpForm top_down = bottom_up;
    // The same bytes with a negative height: the first stored row becomes the top one instead of
    // the bottom one.
    top_down.height = -bottom_up.height;
    std::vector<uint8_t> cut = bmptest::build(bottom_up);
    // Takes away 20 full rows and part of another (1234567 / 60000 is about 20.6), so the data
    // stops in the middle of a row.
    cut.resize(cut.size() - 1234567);
    bmptest::BmpForm rle;
    rle.width = 3000;
    rle.height = 500;
    rle.bits = 8;
    rle.compression = 1;
    for (uint32_t i = 0; i < 256; ++i)
        rle.palette.push_back(random() & 0xFFFFFF);
    for (int32_t y = 0; y < rle.height; ++y) {
        // Each pair is a run of 200 pixels of one random palette index. Fifteen runs fill the 3000
        // pixels, and the pair 0, 0 then ends the line.
        for (int32_t x = 0; x < rle.width; x += 200)
            rle.pixels.insert(rle.pixels.end(), {200, uint8_t(random())});
        rle.pixels.insert(rle.pixels.end(), {0, 0});
    }
    const std::pair<std::string, std::vector<uint8_t>> files[] = {
        {"bottom-up", bmptest::build(bottom_up)},
        {"top-down", bmptest::build(top_down)},
        {"cut", cut},
        {"rle8", bmptest::build(rle)},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes((dir_ / "in.bmp").string(), bytes);
        const ToolRun r = run((dir_ / "in.bmp").string(), (dir_ / "out.pam").string());
        EXPECT_EQ(r.exit_code, 0) << name;
        EXPECT_EQ(r.err, "") << name;
        // Compared inside EXPECT_TRUE so that a failure doesn't print megabytes of binary data.
        EXPECT_TRUE(ReadBytes((dir_ / "out.pam").string()) == expectedPam(bytes)) << name;
    }
}

TEST_F(BmpDecodeTool, ALongerOutputFileIsCutToLength)
{
    bmptest::BmpForm form;
    // One pixel stored as blue 1, green 2, red 3, plus a byte that pads the row to four. The
    // output has it in reverse, 03 02 01.
    form.pixels = {1, 2, 3, 0};
    WriteBytes((dir_ / "one.bmp").string(), bmptest::build(form));
    // Far longer than the new output, so any x left behind would break the exact comparison below.
    WriteBytes((dir_ / "out.pam").string(), std::string(5000, 'x'));
    const ToolRun r = run((dir_ / "one.bmp").string(), (dir_ / "out.pam").string());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ReadBytes((dir_ / "out.pam").string()),
              "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n\x03\x02\x01");
}

TEST_F(BmpDecodeTool, UnwritableOutputExitsWithTwo)
{
    bmptest::BmpForm form;
    form.pixels = {1, 2, 3, 0};
    WriteBytes((dir_ / "one.bmp").string(), bmptest::build(form));
    // The parent folder doesn't exist, so creating the file fails whatever rights the test runs
    // with. Exit code 2 sets this apart from input errors, which give 1.
    const ToolRun r = run((dir_ / "one.bmp").string(), (dir_ / "missing-folder" / "out.pam").string());
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("Cannot write file"), std::string::npos) << r.err;
}

}  // namespace
