// The file source with buffers of any size: decodes through it (whole,
// windowed, sampled and row by row from the top) give exactly the memory
// decode's status and pixels, it reads ahead as far as its buffer holds and
// no further, a view larger than its buffer still comes whole, and a read
// that fails is a read error wherever it happens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "agreement.h"
#include "failing_source.h"
#include "framework/bmp/bmp.h"
#include "store_pages.h"
#include "streamed_rows.h"

namespace {

namespace fs = std::filesystem;

// A file in memory holding bytes, closed when it goes.
class MemoryFile {
public:
    explicit MemoryFile(const std::vector<uint8_t>& bytes) : fd_(::memfd_create("file_source_test", MFD_CLOEXEC))
    {
        rewrite(bytes);
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int fd() const { return fd_; }
    void rewrite(const std::vector<uint8_t>& bytes)
    {
        ASSERT_GE(fd_, 0);
        ASSERT_EQ(::pwrite(fd_, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
        ASSERT_EQ(::ftruncate(fd_, off_t(bytes.size())), 0);
    }

private:
    int fd_;
};

// Byte i is (i * 7 + salt) mod 251, so that a byte tells where it came from
// and which version of the file it belongs to.
std::vector<uint8_t> pattern(size_t size, uint8_t salt)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t((i * 7 + salt) % 251);
    return bytes;
}

uint8_t byteAt(bmp::Source& source, uint64_t offset)
{
    bmp::Bytes bytes;
    EXPECT_TRUE(source.view(offset, 1, bytes));
    EXPECT_EQ(bytes.size, 1u);
    return bytes.size == 1 ? bytes.data[0] : 0;
}

std::vector<uint8_t> readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Buffers from a single byte, through sizes that split headers, colour tables
// and rows at every kind of place, to the program's own.
constexpr size_t kBufferSizes[] = {1, 3, 17, 64, 300, bmp::kFileBufferBytes};

std::vector<std::string> corpusFiles()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(ZORVAN_FUZZ_CORPUS))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every file of the fuzz corpus, as it is when the test runs.
void checkThroughFile(const std::string& name)
{
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = readAll(fs::path(ZORVAN_FUZZ_CORPUS) / name);
    ASSERT_FALSE(bytes.empty());
    const MemoryFile file(bytes);

    for (const size_t buffer : kBufferSizes) {
        SCOPED_TRACE(buffer);
        // The lower right quarter, and every third column of every second row.
        bmptest::Ways ways;
        ways.wholeBuffer = ways.sampledBuffer = ways.windowBuffer = buffer;
        ways.window = [](int32_t width, int32_t height) {
            return bmp::Window{width / 2, height / 2, width / 2 + 64, height / 2 + 64};
        };
        ways.sampling = [](int32_t width, int32_t height) {
            bmp::Sampling s;
            for (int32_t x = 0; x < std::min(width, 300); x += 3)
                s.columns.push_back(x);
            for (int32_t y = 0; y < std::min(height, 300); y += 2)
                s.rows.push_back(y);
            return s;
        };
        const bmptest::Decodes d = bmptest::decodeEveryWay(bytes.data(), bytes.size(), file.fd(), ways);
        EXPECT_EQ(bmptest::disagreement(d), "");
        if (d.whole.status != bmp::Status::ok)
            continue;

        // Row by row from the top, in pieces of a few pixels.
        bmp::FileSource rowsSource(file.fd(), bytes.size(), buffer);
        EXPECT_TRUE(bmptest::streamedRowsMatch(rowsSource, d.whole.pixels, 7));
    }
}

TEST(CorpusThroughFile, GivesTheMemoryDecodeWhateverTheBuffer)
{
    const std::vector<std::string> names = corpusFiles();
    ASSERT_GE(names.size(), 50u);
    for (const std::string& name : names)
        checkThroughFile(name);
}

// Wherever a read fails part way through a load, the load ends with the read
// error and keeps no pixels.
TEST(FileSourceFailures, AReadThatFailsAnywhereIsAReadError)
{
    for (const std::string& name : corpusFiles()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readAll(fs::path(ZORVAN_FUZZ_CORPUS) / name);
        const MemoryFile file(bytes);
        bmp::FileSource cleanFile(file.fd(), bytes.size(), 64);
        bmptest::FailingSource clean(cleanFile, UINT32_MAX);
        const bmp::Result whole = bmp::decode(clean, bmp::Whole{});
        ASSERT_GT(clean.views(), 0u);
        for (uint32_t failAt = 0; failAt < clean.views(); ++failAt) {
            SCOPED_TRACE(failAt);
            bmp::FileSource source(file.fd(), bytes.size(), 64);
            bmptest::FailingSource failing(source, failAt);
            const bmp::Result broken = bmp::decode(failing, bmp::Whole{});
            EXPECT_TRUE(failing.failed());
            EXPECT_EQ(broken.status, bmp::Status::readError);
            EXPECT_STREQ(bmp::message(broken.status), "Stream read error");
            EXPECT_TRUE(broken.pixels.empty());
        }
        bmp::FileSource source(file.fd(), bytes.size(), 64);
        bmptest::FailingSource late(source, clean.views());
        EXPECT_EQ(bmp::decode(late, bmp::Whole{}).status, whole.status);
        EXPECT_FALSE(late.failed());
    }
}

// A descriptor that the system refuses to read (here a folder's) is a read
// error, unless there is nothing to read.
TEST(FileSourceFailures, AnUnreadableFileIsAReadError)
{
    const int folder = ::open(fs::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    bmp::FileSource unreadable(folder, 4096, 16);
    EXPECT_EQ(bmp::decode(unreadable, bmp::Whole{}).status, bmp::Status::readError);
    bmp::FileSource empty(folder, 0, 16);
    EXPECT_EQ(bmp::decode(empty, bmp::Whole{}).status, bmp::Status::empty);
    ::close(folder);
}

// Reading forward, then back as a bottom-up file's rows are read from the
// top: what lies inside the read-ahead comes from the buffer (the file's old
// bytes), what lies beyond it from the file as it is now.
TEST(FileSourceBuffer, ReadsAheadAsFarAsItsBufferAndNoFurther)
{
    for (const size_t buffer : {size_t(16), size_t(100), size_t(1000)}) {
        SCOPED_TRACE(buffer);
        const size_t size = 4 * buffer;
        MemoryFile file(pattern(size, 0));
        bmp::FileSource source(file.fd(), size, buffer);
        source.expect(0, size);

        // Forward from the start: as far as the buffer and no further.
        EXPECT_EQ(byteAt(source, 0), pattern(size, 0)[0]);
        file.rewrite(pattern(size, 1));
        EXPECT_EQ(byteAt(source, buffer - 1), pattern(size, 0)[buffer - 1]);
        EXPECT_EQ(byteAt(source, buffer), pattern(size, 1)[buffer]);

        // Going back: most of the buffer before the request, the rest after.
        EXPECT_EQ(byteAt(source, size - 4), pattern(size, 1)[size - 4]);
        file.rewrite(pattern(size, 2));
        const uint64_t back = 2 * buffer;
        const uint64_t windowEnd = back + 1 + buffer / 4, windowBegin = windowEnd - buffer;
        EXPECT_EQ(byteAt(source, back), pattern(size, 2)[back]);
        file.rewrite(pattern(size, 3));
        EXPECT_EQ(byteAt(source, windowBegin), pattern(size, 2)[windowBegin]);
        EXPECT_EQ(byteAt(source, windowEnd - 1), pattern(size, 2)[windowEnd - 1]);
        EXPECT_EQ(byteAt(source, windowEnd), pattern(size, 3)[windowEnd]);
    }
}

TEST(FileSourceBuffer, TheProgramsBufferHoldsOneMebibyte)
{
    const size_t size = bmp::kFileBufferBytes + 4096;
    EXPECT_EQ(bmp::kFileBufferBytes, size_t(1) << 20);
    MemoryFile file(pattern(size, 0));
    bmp::FileSource source(file.fd(), size);
    source.expect(0, size);
    EXPECT_EQ(byteAt(source, 0), pattern(size, 0)[0]);
    file.rewrite(pattern(size, 1));
    EXPECT_EQ(byteAt(source, bmp::kFileBufferBytes - 1), pattern(size, 0)[bmp::kFileBufferBytes - 1]);
    EXPECT_EQ(byteAt(source, bmp::kFileBufferBytes), pattern(size, 1)[bmp::kFileBufferBytes]);
}

TEST(FileSourceBuffer, GivesAViewLargerThanItsBufferWhole)
{
    const std::vector<uint8_t> bytes = pattern(3000, 5);
    const MemoryFile file(bytes);
    struct Case {
        uint64_t offset;
        size_t n;
        size_t expected;
    };
    // With and without leave to read ahead: forward, back over what was read,
    // and across the end of the file.
    for (const bool ahead : {false, true}) {
        bmp::FileSource source(file.fd(), bytes.size(), 4);
        if (ahead)
            source.expect(0, bytes.size());
        for (const Case c : {Case{10, 1000, 1000}, Case{5, 2000, 2000}, Case{2500, 1000, 500}, Case{3000, 10, 0}}) {
            SCOPED_TRACE(testing::Message() << (ahead ? "ahead " : "") << c.offset);
            bmp::Bytes view;
            ASSERT_TRUE(source.view(c.offset, c.n, view));
            ASSERT_EQ(view.size, c.expected);
            EXPECT_TRUE(std::equal(view.data, view.data + view.size, bytes.begin() + std::ptrdiff_t(c.offset)));
        }
    }
}

}  // namespace
