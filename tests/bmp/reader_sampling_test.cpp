// Sampled and windowed loads: exactly the pixels of a whole decode followed by
// the sampling, the same errors as the whole load, and only the bytes they
// need read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "bmp_builder.h"
#include "bmp_file.h"
#include "failing_source.h"
#include "framework/bmp/bmp.h"
#include "framework/graphics/exception.h"
#include "framework/graphics/tbitmap.h"

namespace {

namespace fs = std::filesystem;
using bmptest::BmpForm;

// One picture file held complete in memory. pictures() makes the list once, and the fixture below
// turns each entry into a file on disk and a whole decode, against which the sampled and windowed
// loads of the same bytes are compared.
struct PictureCase {
    std::string name;
    std::vector<uint8_t> file;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name;
}

// A run-length stream that uses every command: runs, literal strings (odd
// and even), deltas, ends of line, and an end of bitmap unless `ended` is false.
std::vector<uint8_t> randomStream(std::mt19937& random, int32_t width, int32_t height, bool fourBits, bool ended)
{
    std::vector<uint8_t> s;
    for (int32_t y = 0; y < height; ++y) {
        int32_t x = 0;
        // Nothing stops a command at the row's end: a run of 12 begun at column 36 of 37 goes far
        // past it, so the cutting of overlong rows is exercised too.
        while (x < width) {
            const unsigned op = random() % 8;
            if (op < 4) {
                const unsigned n = 1 + random() % 12;
                s.push_back(uint8_t(n));
                s.push_back(uint8_t(random()));
                x += int32_t(n);
            } else if (op < 7) {
                // Literal strings start at three pixels, because after a zero byte the values 0, 1
                // and 2 are the escapes.
                const unsigned n = 3 + random() % 9;
                s.push_back(0);
                s.push_back(uint8_t(n));
                // Five 4-bit pixels take three bytes, and the padding below makes that four.
                // Without it the reader would lose step with the commands.
                const unsigned bytes = fourBits ? (n + 1) / 2 : n;
                for (unsigned i = 0; i < bytes; ++i)
                    s.push_back(uint8_t(random()));
                if (bytes % 2)
                    s.push_back(0);
                x += int32_t(n);
            } else {
                // The move is followed by an end of line, so a move down by one skips a row. Later
                // commands then run ahead of y, and the last ones may fall below the picture. In
                // the last row the move stays level.
                s.insert(s.end(), {0, 2, uint8_t(random() % 5), uint8_t(y + 1 < height ? random() % 2 : 0)});
                break;
            }
        }
        s.insert(s.end(), {0, 0});
    }
    if (ended)
        s.insert(s.end(), {0, 1});
    return s;
}

std::vector<PictureCase> pictures()
{
    // A fixed seed gives the same pictures in each run. The pictures share one generator and are
    // drawn in order, so adding one in the middle changes the contents of those after it.
    std::mt19937 random(20261222);
    // At this width every depth below 32 bits needs row padding: 37 pixels take 5 bytes at 1 bit,
    // padded to 8, and 111 bytes at 24 bits, padded to 112.
    const int32_t w = 37, h = 23;
    auto uncompressed = [&](uint16_t bits, bool topDown, uint32_t header = 40) {
        BmpForm form;
        form.headerBytes = header;
        form.width = w;
        form.height = topDown ? -h : h;
        form.bits = bits;
        if (bits <= 8)
            for (uint32_t i = 0; i < (1u << bits); ++i)
                form.palette.push_back(random() & 0xFFFFFF);
        std::vector<std::vector<uint32_t>> values(h);
        for (auto& row : values)
            row.resize(w);
        for (auto& row : values)
            for (uint32_t& v : row)
                v = bits == 32 ? random() : random() & ((1u << bits) - 1);
        form.pixels = bmptest::packRows(values, bits, topDown);
        return form;
    };
    auto runLength = [&](uint16_t bits, bool topDown, bool ended) {
        BmpForm form;
        form.width = w;
        form.height = topDown ? -h : h;
        form.bits = bits;
        form.compression = bits == 8 ? 1 : 2;
        // The palette is full, so whatever index the random stream holds has a colour.
        for (uint32_t i = 0; i < (1u << bits); ++i)
            form.palette.push_back(random() & 0xFFFFFF);
        form.pixels = randomStream(random, w, h, bits == 4, ended);
        return form;
    };
    // Drops bytes from the end of the built file. At 1 bit a stored row is 8 bytes, so cutting 37
    // removes four rows and part of a fifth. Bottom-up pictures lose their upper rows this way,
    // top-down ones their lower rows. The cut must stay within the pixel data, since the fixture
    // expects these files to decode without error.
    auto cut = [](const BmpForm& form, size_t missing) {
        std::vector<uint8_t> file = bmptest::build(form);
        file.resize(file.size() - missing);
        return file;
    };
    BmpForm masks16 = uncompressed(16, false);
    // The random 16-bit values are kept, and the masks merely change how they are read.
    masks16.compression = 3;
    masks16.masks = std::array<uint32_t, 3>{0xF800, 0x07E0, 0x001F};
    BmpForm masks32 = uncompressed(32, true);
    masks32.compression = 3;
    masks32.masks = std::array<uint32_t, 3>{0x3FF00000, 0x000FFC00, 0x000003FF};
    BmpForm large = uncompressed(24, false);  // larger than the file reader's buffer
    large.width = 1100;
    large.height = 400;
    // Rows of 1100 pixels take 3300 bytes, a multiple of four, so the size needs no padding.
    // Another width might.
    large.pixels.resize(size_t(large.width * 3) * size_t(large.height));
    for (uint8_t& b : large.pixels)
        b = uint8_t(random());
    // The same bytes with the height's sign turned, so the first stored row becomes the top one.
    BmpForm largeTopDown = large;
    largeTopDown.height = -large.height;
    return {
        {"Bits1", bmptest::build(uncompressed(1, false))},
        {"Bits4", bmptest::build(uncompressed(4, false))},
        {"Bits4TopDown", bmptest::build(uncompressed(4, true))},
        {"Bits8", bmptest::build(uncompressed(8, false))},
        {"Bits8Os2", bmptest::build(uncompressed(8, false, 12))},
        {"Bits16", bmptest::build(uncompressed(16, false))},
        {"Bits16Masks565", bmptest::build(masks16)},
        {"Bits24", bmptest::build(uncompressed(24, false))},
        {"Bits24TopDown", bmptest::build(uncompressed(24, true))},
        {"Bits32", bmptest::build(uncompressed(32, false))},
        {"Bits32Masks10", bmptest::build(masks32)},
        {"Bits1Truncated", cut(uncompressed(1, false), 37)},
        {"Bits4TopDownTruncated", cut(uncompressed(4, true), 61)},
        {"Bits24Truncated", cut(uncompressed(24, false), 1000)},
        {"Bits24TopDownTruncated", cut(uncompressed(24, true), 1001)},
        {"Rle8", bmptest::build(runLength(8, false, true))},
        {"Rle8TopDown", bmptest::build(runLength(8, true, true))},
        {"Rle8Unended", bmptest::build(runLength(8, false, false))},
        {"Rle8Truncated", cut(runLength(8, false, true), 200)},
        {"Rle4", bmptest::build(runLength(4, false, true))},
        {"Rle4TopDownTruncated", cut(runLength(4, true, true), 150)},
        {"Large24", bmptest::build(large)},
        {"Large24TopDown", bmptest::build(largeTopDown)},
        {"Large24Truncated", cut(large, 500000)},
    };
}

// Lists the positions from 0 up to but not including limit, each given repeat times: every(3, 10)
// is 0, 3, 6, 9 and every(1, 2, 3) is 0, 0, 0, 1, 1, 1. A limit of zero gives an empty list; step
// must be positive, or the loop wouldn't end.
std::vector<int32_t> every(int32_t step, int32_t limit, int32_t repeat = 1)
{
    std::vector<int32_t> list;
    for (int32_t i = 0; i < limit; i += step)
        for (int32_t r = 0; r < repeat; ++r)
            list.push_back(i);
    return list;
}

// Samplings of a width x height picture.
std::vector<std::pair<std::string, bmp::Sampling>> samplings(int32_t width, int32_t height)
{
    std::mt19937 random(uint32_t(width * 31 + height));
    auto scattered = [&random](int32_t limit) {
        // Seven random positions, possibly repeated, are sorted so that the list ascends like the
        // others here.
        std::vector<int32_t> list(7);
        for (int32_t& v : list)
            v = int32_t(random() % uint32_t(limit));
        std::sort(list.begin(), list.end());
        return list;
    };
    // The set covers skipped, repeated and irregular positions, the outermost pixels, and an empty
    // column list, for which a load succeeds but keeps nothing.
    return {
        {"whole", {every(1, width), every(1, height)}},       {"down", {every(3, width), every(2, height)}},
        {"up", {every(1, width, 3), every(1, height, 2)}},    {"corners", {{0, width - 1}, {0, height - 1}}},
        {"scattered", {scattered(width), scattered(height)}}, {"noColumns", {{}, every(1, height)}},
    };
}

// Right and bottom edges are exclusive. The first five windows overlap the picture, some reaching
// past its edges; the last three keep nothing, being just right of it, below it, or of zero width.
std::vector<TRect> windows(int32_t width, int32_t height)
{
    return {
        Rect(0, 0, width, height),
        Rect(5, 3, 20, 15),
        Rect(-5, -7, 10, 9),
        Rect(width - 4, height - 3, width + 50, height + 60),
        Rect(-100, -100, 10000, 10000),
        Rect(width, 0, width + 10, 10),
        Rect(3, height + 1, 9, height + 5),
        Rect(7, 7, 7, 20),
    };
}

class SampledLoads : public testing::TestWithParam<PictureCase> {
protected:
    // Prepares both forms of the picture, the file on disk and the whole decode. A failed
    // assertion here keeps the test body from running, so the tests may rely on whole_ having
    // succeeded. Truncated pictures must pass as well.
    void SetUp() override
    {
        // The process id keeps test programs running at the same time from overwriting each
        // other's file.
        path_ = (fs::temp_directory_path() / ("sampled-" + std::to_string(::getpid()) + ".bmp")).string();
        writeBytes(path_, GetParam().file);
        bmp::MemorySource source(GetParam().file.data(), GetParam().file.size());
        whole_ = bmp::decode(source, bmp::Whole{});
        ASSERT_EQ(whole_.status, bmp::Status::ok);
    }
    void TearDown() override { fs::remove(path_); }

    // The whole decode's colour at picture pixel (x, y), black outside.
    uint32_t reference(int64_t x, int64_t y) const
    {
        const bmp::Pixmap& p = whole_.pixels;
        if (x < 0 || y < 0 || x >= p.width || y >= p.height)
            return bmp::kOpaqueBlack;
        return bmp::opaque(p.row(int32_t(y))[x]);
    }

    std::string path_;
    // The yardstick for the other loads; the tests read it and don't change it.
    bmp::Result whole_;
};

// Runs each sampling through the decoder and through the bitmap's file and memory loads, and
// expects pixel (x, y) to be the whole decode's pixel at columns[x] and rows[y].
TEST_P(SampledLoads, GiveTheWholeDecodeSampled)
{
    const std::vector<uint8_t>& file = GetParam().file;
    for (const auto& named : samplings(whole_.pixels.width, whole_.pixels.height)) {
        const auto& [name, sampling] = named;
        // The lambda captures the pair, because a structured binding can't be captured in C++17.
        // It ignores the size it is given, as the lists were already made for this picture.
        const bmp::SamplingFor choose = [&named](int32_t, int32_t) { return named.second; };
        bmp::MemorySource source(file.data(), file.size());
        const bmp::Result result = bmp::decode(source, choose);
        TBitmap fromFile, fromMemory;
        fromFile.LoadFromFile(path_, choose);
        fromMemory.LoadFromMemory(file.data(), file.size(), choose);
        ASSERT_EQ(result.status, bmp::Status::ok) << name;
        const int32_t w = int32_t(sampling.columns.size()), h = int32_t(sampling.rows.size());
        // One empty list is enough to leave no pixels. The result is then empty in both
        // directions, although the other list has entries.
        const bool kept = w > 0 && h > 0;
        EXPECT_EQ(result.pixels.empty(), !kept) << name;
        EXPECT_EQ(fromFile.Width(), kept ? w : 0) << name;
        EXPECT_EQ(fromFile.Height(), kept ? h : 0) << name;
        EXPECT_EQ(fromMemory.Width(), fromFile.Width()) << name;
        EXPECT_EQ(fromFile.Origin(), TPoint{}) << name;
        if (!kept)
            continue;
        // Mismatches are counted and reported once, so a broken load doesn't print a message for
        // each pixel.
        int wrong = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t want = whole_.pixels.row(sampling.rows[size_t(y)])[sampling.columns[size_t(x)]];
                // The decoder's pixels are compared as they are, the bitmap's after opaque(),
                // since Pixel() is expected to return an opaque colour.
                wrong += result.pixels.row(y)[x] != want;
                wrong += fromFile.Pixel(x, y) != bmp::opaque(want);
                wrong += fromMemory.Pixel(x, y) != bmp::opaque(want);
            }
        EXPECT_EQ(wrong, 0) << name;
    }
}

// A windowed bitmap holds just the kept part but is addressed in the picture's own coordinates.
// Keeping the last 4 columns and 3 rows of 37 x 23 gives a bitmap of 4 x 3 whose origin is (33,
// 20), and its first pixel is read as Pixel(33, 20).
TEST_P(SampledLoads, WindowsHoldTheirPartAtItsPlace)
{
    const std::vector<uint8_t>& file = GetParam().file;
    const int32_t width = whole_.pixels.width, height = whole_.pixels.height;
    for (const TRect& keep : windows(width, height)) {
        const std::string name = std::to_string(keep.Left) + "," + std::to_string(keep.Top) + "," +
                                 std::to_string(keep.Right) + "," + std::to_string(keep.Bottom);
        TBitmap fromFile, fromMemory;
        fromFile.LoadFromFile(path_, keep);
        fromMemory.LoadFromMemory(file.data(), file.size(), keep);
        const int32_t left = std::clamp(keep.Left, 0, width), top = std::clamp(keep.Top, 0, height);
        // Clamping the right edge to no less than left makes a window outside the picture zero
        // wide instead of negative: for a width of 37, the edges 37 and 47 both become 37. The
        // bottom edge works the same way.
        const int32_t right = std::clamp(keep.Right, left, width), bottom = std::clamp(keep.Bottom, top, height);
        const bool kept = right > left && bottom > top;
        EXPECT_EQ(fromFile.Empty(), !kept) << name;
        EXPECT_EQ(fromFile.Width(), kept ? right - left : 0) << name;
        EXPECT_EQ(fromFile.Height(), kept ? bottom - top : 0) << name;
        if (kept) {
            EXPECT_EQ(fromFile.Origin(), (TPoint{left, top})) << name;
        }

        // Reads through the pixel accessor and through CopyRect, over the
        // picture and a margin around it.
        TBitmap copy;
        // Four extra pixels on each side show that CopyRect, too, yields black where the source
        // holds nothing. Picture pixel (x, y) lands at (x + 4, y + 4).
        copy.SetSize(width + 8, height + 8);
        copy.Canvas().CopyRect(Rect(0, 0, width + 8, height + 8), fromFile.Canvas(),
                               Rect(-4, -4, width + 4, height + 4));
        int wrong = 0;
        for (int32_t y = -4; y < height + 4; ++y)
            for (int32_t x = -4; x < width + 4; ++x) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                // Inside the picture but outside the window also counts as black, so pixels kept
                // beyond the request would be noticed.
                const uint32_t want = inside ? reference(x, y) : bmp::kOpaqueBlack;
                wrong += fromFile.Pixel(x, y) != want;
                wrong += fromMemory.Pixel(x, y) != want;
                wrong += copy.Pixel(x + 4, y + 4) != want;
            }
        EXPECT_EQ(wrong, 0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SampledLoads, testing::ValuesIn(pictures()),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// Every load variant, with its message on failure or "" when it succeeds.
std::vector<std::pair<std::string, std::string>> allLoads(const std::string& path, const std::vector<uint8_t>& bytes,
                                                          TBitmap& bitmap)
{
    const bmp::SamplingFor thumb = [](int32_t w, int32_t h) { return bmp::Sampling{every(2, w), every(2, h)}; };
    const TRect keep = Rect(0, 0, 300, 300);
    // The three file variants must stay first: tests below check results 0 to 2 for errors that
    // concern files alone. The loads run in this order on one bitmap, so each starts from what the
    // one before left.
    const std::vector<std::pair<std::string, std::function<void()>>> loads = {
        {"LoadFromFile", [&] { bitmap.LoadFromFile(path); }},
        {"LoadFromFile keep", [&] { bitmap.LoadFromFile(path, keep); }},
        {"LoadFromFile sampled", [&] { bitmap.LoadFromFile(path, thumb); }},
        {"LoadFromMemory", [&] { bitmap.LoadFromMemory(bytes.data(), bytes.size()); }},
        {"LoadFromMemory keep", [&] { bitmap.LoadFromMemory(bytes.data(), bytes.size(), keep); }},
        {"LoadFromMemory sampled", [&] { bitmap.LoadFromMemory(bytes.data(), bytes.size(), thumb); }},
    };
    std::vector<std::pair<std::string, std::string>> messages;
    for (const auto& [name, load] : loads) {
        std::string message;
        // A load that fails doesn't stop the ones after it. Anything thrown that isn't an
        // Exception passes through and fails the test.
        try {
            load();
        } catch (const Exception& e) {
            message = e.Message();
        }
        messages.emplace_back(name, message);
    }
    return messages;
}

TEST(SampledLoadErrors, AreThoseOfTheWholeLoad)
{
    const std::string path = (fs::temp_directory_path() / ("sampled-errors-" + std::to_string(::getpid()))).string();
    // The size alone must be refused, before the missing pixels are noticed; otherwise the message
    // would be that of a read error.
    BmpForm huge;
    huge.width = 100000;
    huge.height = 100000;
    BmpForm table;
    table.bits = 8;
    table.palette = {1, 2, 3};  // a full table needs 256 entries
    // The second file has the right signature but ends inside the header, and the third ends
    // inside its colour table. Both are read errors, whereas missing pixel data is accepted
    // elsewhere in these tests.
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Bitmap image is not valid"},
        {{'B', 'M', 0, 0}, "Stream read error"},
        {bmptest::build(table), "Stream read error"},
        {bmptest::build(huge), "Bitmap image is too large"},
    };
    for (const auto& [bytes, message] : cases) {
        writeBytes(path, bytes);
        TBitmap bitmap;
        // A size that none of these files has, with the white pixels of a new bitmap, shows
        // whether a failed load touched it.
        bitmap.SetSize(2, 3);
        for (const auto& [load, got] : allLoads(path, bytes, bitmap))
            EXPECT_EQ(got, message) << load;
        // A failed load leaves the bitmap as it was.
        EXPECT_EQ(bitmap.Width(), 2);
        EXPECT_EQ(bitmap.Pixel(1, 2), bmp::kOpaqueWhite);
    }

    // Zero bytes: an empty bitmap and no error, whatever the variant.
    writeBytes(path, std::vector<uint8_t>{});
    // The lambda is called on the spot so that the bitmap can be checked after the loads and
    // before their messages are compared. The bitmap starts with pixels: loading zero bytes must
    // empty it, unlike a failed load.
    for (const auto& [load, got] : [&] {
             TBitmap bitmap;
             bitmap.SetSize(2, 3);
             auto result = allLoads(path, {}, bitmap);
             EXPECT_TRUE(bitmap.Empty());
             return result;
         }())
        EXPECT_EQ(got, "") << load;
    // The name must be free again, because mkfifo fails if the path exists.
    fs::remove(path);

    // What is not a regular file is refused at once by every file variant.
    ::mkfifo(path.c_str(), 0600);
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so a load
    // that didn't refuse them beforehand could hang here.
    for (const std::string& target : {path, std::string("/dev/zero"), fs::temp_directory_path().string()}) {
        TBitmap bitmap;
        const auto results = allLoads(target, {}, bitmap);
        // The memory variants are given no bytes and so have nothing to refuse; they are left out.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(results[i].second, "Cannot open file " + target) << results[i].first;
    }
    fs::remove(path);
}

// An installed program finds its pictures through links into the data folder:
// a link to a regular file reads that file, and a link to what is not a
// regular file is refused at once, as its target is.
TEST(LinkedFiles, AreReadAsTheirTargets)
{
    const fs::path folder = fs::temp_directory_path() / ("linked-loads-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, since creating a link
    // fails if its name is taken.
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    BmpForm form;
    form.width = 2;
    form.height = 2;
    // Four different colours, so swapped rows or columns would show.
    form.pixels = bmptest::packRows({{0x102030, 0x405060}, {0x708090, 0xA0B0C0}}, 24, false);
    const std::vector<uint8_t> bytes = bmptest::build(form);
    writeBytes((folder / "data" / "picture.bmp").string(), bytes);
    ::mkfifo((folder / "data" / "pipe").c_str(), 0600);
    fs::create_directory(folder / "data" / "folder");

    // A relative target is resolved from the folder that holds the link, not from the working
    // directory.
    fs::create_directory_symlink("data", folder / "linked-folder");
    // The last entry points at nothing, which is expected to give the same message as the other
    // three.
    const std::vector<std::pair<std::string, fs::path>> refused = {
        {"pipe.bmp", "data/pipe"},
        {"device.bmp", "/dev/zero"},
        {"folder.bmp", "data/folder"},
        {"dangling.bmp", "data/absent.bmp"},
    };
    for (const auto& [name, target] : refused)
        fs::create_symlink(target, folder / name);
    fs::create_symlink("data/picture.bmp", folder / "picture.bmp");
    fs::create_symlink("picture.bmp", folder / "link-to-link.bmp");

    // These go through one link, two links in a row, and a linked folder in the middle of the
    // path.
    for (const std::string name : {"picture.bmp", "link-to-link.bmp", "linked-folder/picture.bmp"}) {
        TBitmap scratch;
        for (const auto& [load, got] : allLoads((folder / name).string(), bytes, scratch))
            EXPECT_EQ(got, "") << name << ", " << load;
        TBitmap linked;
        TBitmap direct;
        linked.LoadFromFile((folder / name).string());
        direct.LoadFromFile((folder / "data" / "picture.bmp").string());
        ASSERT_EQ(linked.Width(), 2) << name;
        ASSERT_EQ(linked.Height(), 2) << name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(linked.Pixel(x, y), direct.Pixel(x, y)) << name << " at " << x << "," << y;
    }
    for (const auto& [name, target] : refused) {
        TBitmap bitmap;
        const std::string path = (folder / name).string();
        const auto results = allLoads(path, {}, bitmap);
        // The message names the path that was asked for, not the link's target.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(results[i].second, "Cannot open file " + path) << name << ", " << results[i].first;
    }
    // remove_all deletes the links themselves and doesn't follow them, so /dev/zero is left alone.
    fs::remove_all(folder);
}

// Records the bytes a decode asks for.
class CountingSource final : public bmp::Source {
public:
    explicit CountingSource(const std::vector<uint8_t>& file) : memory_(file.data(), file.size()) {}
    uint64_t size() const override { return memory_.size(); }
    // Passes the request on and then counts what was delivered, out.size, rather than the n asked
    // for.
    bool view(uint64_t offset, size_t n, bmp::Bytes& out) override
    {
        const bool ok = memory_.view(offset, n, out);
        ++views;
        bytes += out.size;
        end = std::max<uint64_t>(end, offset + out.size);
        return ok;
    }
    // Calls here leave the counters as they are; the tests measure views alone.
    void expect(uint64_t, uint64_t) override {}

    int views = 0;
    uint64_t bytes = 0;
    uint64_t end = 0;  // the farthest byte read

private:
    bmp::MemorySource memory_;
};

// Builds a picture 1000 pixels wide, which fills whole groups of four bytes at 8 and 24 bits, so
// the rows need no padding. A negative height makes it top-down. Compressed pictures must use 8
// bits, as the stream written below does.
BmpForm bigPicture(uint16_t bits, int32_t height, uint32_t compression = 0)
{
    BmpForm form;
    form.width = 1000;
    form.height = height;
    form.bits = bits;
    form.compression = compression;
    if (bits == 8)
        for (uint32_t i = 0; i < 256; ++i)
            form.palette.push_back(i * 0x010101u);
    if (compression == 0) {
        form.pixels.assign(size_t(1000) * size_t(bits / 8) * size_t(std::abs(height)), 0x5A);
    } else {
        // Every row one literal string after another: nothing to skip by.
        for (int32_t y = 0; y < std::abs(height); ++y) {
            // Four strings of 250 make up the 1000 pixels of a row. An even length needs no
            // padding byte.
            for (int32_t i = 0; i < 4; ++i) {
                form.pixels.insert(form.pixels.end(), {0, 250});
                form.pixels.insert(form.pixels.end(), 250, uint8_t(y));
            }
            form.pixels.insert(form.pixels.end(), {0, 0});
        }
        form.pixels.insert(form.pixels.end(), {0, 1});
    }
    return form;
}

TEST(SampledLoadReads, OnlyWhatTheyKeep)
{
    const std::vector<uint8_t> notBitmap(1 << 20, 'x');
    const std::vector<uint8_t> bottomUp = bmptest::build(bigPicture(24, 1000));
    const std::vector<uint8_t> topDownRle = bmptest::build(bigPicture(8, -1000, 1));
    const uint64_t stride = 3000;
    CountingSource source(notBitmap);
    EXPECT_EQ(bmp::decode(source, bmp::Whole{}).status, bmp::Status::notValid);
    // A wrong signature must be recognised from the first view, whatever the file's size.
    EXPECT_EQ(source.views, 1);
    EXPECT_LE(source.bytes, bmp::kHeadBytes);

    // The board's corner of a bottom-up picture: the last rows of the file,
    // and of each only the kept columns.
    CountingSource corner(bottomUp);
    ASSERT_EQ(bmp::decode(corner, bmp::Window{0, 0, 300, 300}).status, bmp::Status::ok);
    // 300 columns of three bytes are 900 bytes a row, so 270,000 of the roughly 3,000,000 in the
    // file. Reading whole rows would take 900,000 and fail.
    EXPECT_LE(corner.bytes, bmp::kHeadBytes + 300 * 900);

    // Ten rows of a thumbnail: ten rows read.
    CountingSource thumb(bottomUp);
    const bmp::SamplingFor ten = [](int32_t w, int32_t h) { return bmp::Sampling{every(100, w), every(100, h)}; };
    ASSERT_EQ(bmp::decode(thumb, ten).status, bmp::Status::ok);
    // Here whole rows are allowed: ten of 3000 bytes, though ten pixels of each are kept.
    EXPECT_LE(thumb.bytes, bmp::kHeadBytes + 10 * stride);

    // A top-down run-length stream is read no further than a view past the
    // last kept row.
    CountingSource stream(topDownRle);
    // Compressed rows can't be found without reading those before them, so the limit is on how far
    // the decode gets, not on the bytes it skips.
    ASSERT_EQ(bmp::decode(stream, bmp::Window{0, 0, 300, 3}).status, bmp::Status::ok);
    EXPECT_LE(stream.end, bmp::kHeadBytes + 4 * 1004 + bmp::kMaxViewBytes);
    EXPECT_LT(stream.end, topDownRle.size() / 4);
}

// A file that merely ends early still decodes, but a source that fails must give an error and no
// partial picture. Plain and compressed pixels are both tried.
TEST(SampledLoadReads, AFailedReadIsAStreamReadError)
{
    for (const std::vector<uint8_t>& file :
         {bmptest::build(bigPicture(24, 20)), bmptest::build(bigPicture(8, -20, 1))}) {
        // Every read after the headers' fails.
        bmp::MemorySource memory(file.data(), file.size());
        bmptest::FailingSource source(memory, 1);
        const bmp::Result result = bmp::decode(source, bmp::Whole{});
        // Makes sure the decode really reached the failing read, so that the error below comes
        // from it.
        EXPECT_TRUE(source.failed());
        EXPECT_EQ(result.status, bmp::Status::readError);
        EXPECT_TRUE(result.pixels.empty());
    }
}

}  // namespace
