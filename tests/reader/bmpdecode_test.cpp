// The bmpdecode tool as a process: its output file, its lines and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bmp_builder.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class BmpDecodeTool : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("bmpdecode-test-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    ToolRun run(const std::string& in, const std::string& out)
    {
        const std::string command = "'" BMPDECODE_PATH "' '" + in + "' '" + out + "' >'" + (dir_ / "stdout").string() +
                                    "' 2>'" + (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        ToolRun result;
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = slurp(dir_ / "stdout");
        result.err = slurp(dir_ / "stderr");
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
    spit(dir_ / "picture.dat", bmptest::build(form));

    const ToolRun r = run((dir_ / "picture.dat").string(), (dir_ / "out.pam").string());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const std::string header = "P7\nWIDTH 3\nHEIGHT 2\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
    const std::string pixels = "\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\x01\x02\x03";
    EXPECT_EQ(slurp(dir_ / "out.pam"), header + pixels);
}

TEST_F(BmpDecodeTool, EmptyFilePrintsEmptyAndWritesNothing)
{
    spit(dir_ / "empty.bmp", {});
    const ToolRun r = run((dir_ / "empty.bmp").string(), (dir_ / "out.pam").string());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "empty\n");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(dir_ / "out.pam"));
}

TEST_F(BmpDecodeTool, LoaderErrorsAreTheOnlyLineOnStderr)
{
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
             bmptest::BmpForm f;
             f.width = 100000;
             f.height = 100000;
             return bmptest::build(f);
         }(),
         "Bitmap image is too large\n"},
    };
    for (const auto& c : cases) {
        spit(dir_ / c.file, c.bytes);
        const ToolRun r = run((dir_ / c.file).string(), (dir_ / "out.pam").string());
        EXPECT_EQ(r.exit_code, 1) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, c.line) << c.file;
        EXPECT_FALSE(fs::exists(dir_ / "out.pam")) << c.file;
    }
    const ToolRun r = run(missing, (dir_ / "out.pam").string());
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "Cannot open file " + missing + "\n");
}

TEST_F(BmpDecodeTool, UnwritableOutputExitsWithTwo)
{
    bmptest::BmpForm form;
    form.pixels = {1, 2, 3, 0};
    spit(dir_ / "one.bmp", bmptest::build(form));
    const ToolRun r = run((dir_ / "one.bmp").string(), (dir_ / "missing-folder" / "out.pam").string());
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("Cannot write file"), std::string::npos) << r.err;
}

}  // namespace
