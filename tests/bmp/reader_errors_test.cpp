// Files the reader refuses, files cut short, and hostile headers.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "bmp_builder.h"
#include "framework/bmp/bmp.h"
#include "reference_colours.h"

namespace {

using bmp::Status;
using bmptest::BmpForm;

// Overwrites two bytes with the low 16 bits of v, lowest byte first. There is no bounds check, so
// at + 1 must lie inside the file.
void set16(std::vector<uint8_t>& file, size_t at, uint32_t v)
{
    file[at] = uint8_t(v);
    file[at + 1] = uint8_t(v >> 8);
}

// The low half goes first: 0x12345678 becomes the bytes 78 56 34 12.
void set32(std::vector<uint8_t>& file, size_t at, uint32_t v)
{
    set16(file, at, v);
    set16(file, at + 2, v >> 16);
}

// Offsets of the info header's fields in the file.
constexpr size_t kOffBits = 10, kInfoSize = 14, kWidth = 18, kHeight = 22, kPlanes = 26, kBitCount = 28,
                 kCompression = 30, kColoursUsed = 46;

// The plain good file that most cases damage. Each colour byte differs from the others. A row
// takes 9 bytes and is padded to 12.
BmpForm form24()
{
    BmpForm form;
    form.width = 3;
    form.height = 2;
    form.bits = 24;
    form.pixels = bmptest::packRows({{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}}, 24, false);
    return form;
}

// A grey palette in which entry i is i in all three channels, so index 7 shows as 0x070707. With
// headerBytes at 12 it becomes the old core form, whose palette entries take 3 bytes in place of
// 4.
BmpForm form8(uint32_t headerBytes = 40)
{
    BmpForm form;
    form.headerBytes = headerBytes;
    form.width = 2;
    form.height = 2;
    form.bits = 8;
    for (uint32_t i = 0; i < 256; ++i)
        form.palette.push_back(i * 0x010101u);
    form.pixels = bmptest::packRows({{1, 2}, {3, 4}}, 8, false);
    return form;
}

// Compression 3 means that the colour masks are given in the file, here 5, 6 and 5 bits. Under a
// 40-byte header they follow it, starting at byte 54.
BmpForm form16Masks()
{
    BmpForm form;
    form.width = 2;
    form.height = 1;
    form.bits = 16;
    form.compression = 3;
    form.masks = std::array<uint32_t, 3>{0xF800, 0x07E0, 0x001F};
    form.pixels = {0xFF, 0xFF, 0, 0};
    return form;
}

// The patch works on the finished bytes, so it can make one field contradict the rest; nothing
// else in the file is adjusted to it.
std::vector<uint8_t> patched(const BmpForm& form, const std::function<void(std::vector<uint8_t>&)>& patch)
{
    std::vector<uint8_t> file = bmptest::build(form);
    patch(file);
    return file;
}

// Keeps the first `bytes` bytes. The number must not exceed the built size, since resize would
// then add zeros.
std::vector<uint8_t> cut(const BmpForm& form, size_t bytes)
{
    std::vector<uint8_t> file = bmptest::build(form);
    file.resize(bytes);
    return file;
}

// A file and the status its decode must end with. A few cases expect ok, to mark where the
// refusals stop.
struct ErrorCase {
    std::string name;
    std::vector<uint8_t> file;
    Status status;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<ErrorCase> allErrors()
{
    // The inner lambda captures by value because it is called after field32 has returned, when
    // `at` and `v` are gone.
    auto field32 = [](size_t at, uint32_t v) { return [=](std::vector<uint8_t>& f) { set32(f, at, v); }; };
    auto field16 = [](size_t at, uint32_t v) { return [=](std::vector<uint8_t>& f) { set16(f, at, v); }; };
    // The core header has 16-bit fields at places of its own: width at 18, height at 20, planes at
    // 22 and bits at 24. The core cases give these numbers directly because the named offsets
    // belong to the longer header.
    const BmpForm core8 = form8(12);
    // Missing headers, masks or palette bytes are a read error, while missing pixels are not:
    // form8 cut at 1076 is inside the last palette entry and fails, cut at 1078 it has its whole
    // palette and loads. Six bytes of a GIF are a read error and not an invalid bitmap, as they
    // are too few for the 14-byte file header.
    std::vector<ErrorCase> cases = {
        {"ZeroBytesIsEmpty", {}, Status::empty},
        {"OneByte", {'B'}, Status::readError},
        {"CutInsideFileHeader", cut(form24(), 13), Status::readError},
        {"FileHeaderOnly", cut(form24(), 14), Status::readError},
        {"CutInsideInfoHeaderSize", cut(form24(), 16), Status::readError},
        {"CutInsideInfoHeader", cut(form24(), 14 + 39), Status::readError},
        {"CutInsideCoreHeader", cut(core8, 14 + 8), Status::readError},
        {"CutInsideV5Header",
         cut(
             [] {
                 // The header claims 124 bytes and the cut leaves 100 of them, more than the 40 of
                 // the shorter form, so the whole claimed length has to be there.
                 BmpForm f = form24();
                 f.headerBytes = 124;
                 return f;
             }(),
             14 + 100),
         Status::readError},
        {"CutInsideMasks", cut(form16Masks(), 14 + 40 + 7), Status::readError},
        {"CutInsideColourTable", cut(form8(), 14 + 40 + 255 * 4 + 2), Status::readError},
        {"CutInsideCoreColourTable", cut(core8, 14 + 12 + 100 * 3 + 1), Status::readError},
        {"CutRightAfterColourTableIsBlackPixels", cut(form8(), 14 + 40 + 1024), Status::ok},
        {"ShortTableClaimedLongerThanFile", patched(form8(), field32(kColoursUsed, 300)), Status::ok},
        {"WrongSignature", patched(form24(), [](auto& f) { f[1] = 'A'; }), Status::notValid},
        {"NotABitmapAtAll", std::vector<uint8_t>(100, 'x'), Status::notValid},
        {"ShortNonBitmap", {'G', 'I', 'F', '8', '9', 'a'}, Status::readError},
        {"InfoHeaderSizeZero", patched(form24(), field32(kInfoSize, 0)), Status::notValid},
        {"InfoHeaderSize64", patched(form24(), field32(kInfoSize, 64)), Status::notValid},
        {"InfoHeaderSizeHuge", patched(form24(), field32(kInfoSize, 0xFFFFFFF0u)), Status::notValid},
        {"PlanesZero", patched(form24(), field16(kPlanes, 0)), Status::notValid},
        {"PlanesTwo", patched(form24(), field16(kPlanes, 2)), Status::notValid},
        {"CorePlanesTwo", patched(core8, field16(22, 2)), Status::notValid},
        {"WidthZero", patched(form24(), field32(kWidth, 0)), Status::notValid},
        {"WidthNegative", patched(form24(), field32(kWidth, uint32_t(-5))), Status::notValid},
        {"HeightZero", patched(form24(), field32(kHeight, 0)), Status::notValid},
        {"HeightMostNegative", patched(form24(), field32(kHeight, 0x80000000u)), Status::notValid},
        {"CoreWidthZero", patched(core8, field16(18, 0)), Status::notValid},
        {"BitsZero", patched(form24(), field16(kBitCount, 0)), Status::notValid},
        {"BitsTwo", patched(form24(), field16(kBitCount, 2)), Status::notValid},
        {"BitsSeven", patched(form24(), field16(kBitCount, 7)), Status::notValid},
        {"BitsSixtyFour", patched(form24(), field16(kBitCount, 64)), Status::notValid},
        {"CoreSixteenBits", patched(core8, field16(24, 16)), Status::notValid},
        {"CoreThirtyTwoBits", patched(core8, field16(24, 32)), Status::notValid},
        {"Rle8WithFourBits",
         patched(form8(),
                 [](auto& f) {
                     // Both fields change together, since run-length compression 1 is right for
                     // the 8 bits that form8 has.
                     set16(f, kBitCount, 4);
                     set32(f, kCompression, 1);
                 }),
         Status::notValid},
        {"Rle4WithEightBits", patched(form8(), field32(kCompression, 2)), Status::notValid},
        {"Rle8With24Bits", patched(form24(), field32(kCompression, 1)), Status::notValid},
        {"BitFieldsWith24Bits", patched(form24(), field32(kCompression, 3)), Status::notValid},
        {"BitFieldsWithEightBits", patched(form8(), field32(kCompression, 3)), Status::notValid},
        {"Jpeg", patched(form24(), field32(kCompression, 4)), Status::notValid},
        {"Png", patched(form24(), field32(kCompression, 5)), Status::notValid},
        {"UnknownCompression", patched(form24(), field32(kCompression, 0x12345678)), Status::notValid},
        {"MaskWithGap", patched(form16Masks(), field32(54, 0xF00F)), Status::notValid},
        {"MaskWithGapInV4Header",
         [] {
             BmpForm f = form16Masks();
             // At 108 bytes the header holds the masks itself, so this covers the other place they
             // can come from. The green mask 0x0505 has its set bits apart from each other.
             f.headerBytes = 108;
             f.masks = std::array<uint32_t, 3>{0xF800, 0x0505, 0x001F};
             return bmptest::build(f);
         }(),
         Status::notValid},
        {"HugeDimensions",
         patched(form8(),
                 [](auto& f) {
                     // The product is 10 000 000 000, more than 32 bits can hold, so the pixel
                     // count needs a wider type.
                     set32(f, kWidth, 100000);
                     set32(f, kHeight, 100000);
                 }),
         Status::tooLarge},
        {"LargestDimensions",
         patched(form8(),
                 [](auto& f) {
                     set32(f, kWidth, INT32_MAX);
                     // A negative height means rows stored from the top. This is the lowest one
                     // whose sign can be turned in 32 bits; INT32_MIN itself is expected to be not
                     // valid, in HeightMostNegative. The pixel count is just under 2^62.
                     set32(f, kHeight, uint32_t(INT32_MIN + 1));
                 }),
         Status::tooLarge},
        {"OnePixelOverTheBound",
         patched(form24(),
                 [](auto& f) {
                     // 134217729 pixels in a single row: both sides are acceptable numbers, and
                     // only the count is too high.
                     set32(f, kWidth, (1u << 27) + 1);
                     set32(f, kHeight, 1);
                 }),
         Status::tooLarge},
        {"CoreLargestDimensions",
         patched(core8,
                 [](auto& f) {
                     // Core sizes are unsigned. Read as signed, 0xFFFF would be -1 and the file
                     // would be refused as not valid, not as too large.
                     set16(f, 18, 0xFFFF);
                     set16(f, 20, 0xFFFF);
                 }),
         Status::tooLarge},
    };
    return cases;
}

class ReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ReaderErrors, GiveTheirStatus)
{
    const ErrorCase& c = GetParam();
    bmp::MemorySource source(c.file.data(), c.file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    EXPECT_EQ(result.status, c.status);
    // Pixels come back exactly when the status is ok, so a caller never gets part of a picture
    // along with an error.
    EXPECT_EQ(result.pixels.empty(), c.status != Status::ok);
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderErrors, testing::ValuesIn(allErrors()),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(ReaderMessages, AreTheLoadersMessages)
{
    EXPECT_STREQ(bmp::message(Status::notValid), "Bitmap image is not valid");
    EXPECT_STREQ(bmp::message(Status::readError), "Stream read error");
    EXPECT_STREQ(bmp::message(Status::tooLarge), "Bitmap image is too large");
}

// The bound is inclusive: 6 pixels pass a bound of 6 and fail a bound of 5. The same source serves
// both decodes.
TEST(ReaderBound, AppliesToThePixelCountExactly)
{
    const std::vector<uint8_t> file = bmptest::build(form24());  // 3 x 2
    bmp::MemorySource source(file.data(), file.size());
    bmp::Request bound = bmp::Whole{};
    bound.maxPixels = 6;
    EXPECT_EQ(bmp::decode(source, bound).status, Status::ok);
    bound.maxPixels = 5;
    EXPECT_EQ(bmp::decode(source, bound).status, Status::tooLarge);
}

TEST(ReaderBound, HundredMegapixelsLoad)
{
    // 10000 x 10000 in run-length form, ended at once: all black.
    BmpForm form = form8();
    // Only the header grows; the palette stays that of form8. The count of 100 000 000 is below
    // the 134217729 that is refused above.
    form.width = 10000;
    form.height = 10000;
    form.compression = 1;
    // A run of 2 pixels with index 7, then the pair 0, 1 that ends the bitmap. What the data never
    // reaches must come out black.
    form.pixels = {2, 7, 0, 1};
    const std::vector<uint8_t> file = bmptest::build(form);
    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    ASSERT_EQ(result.status, Status::ok);
    ASSERT_EQ(result.pixels.width, 10000);
    ASSERT_EQ(result.pixels.height, 10000);
    const uint32_t* p = result.pixels.data.get();
    uint32_t other = 0;
    // Black turns into 0 under the exclusive or, so `other` gathers every bit in which some pixel
    // differs from black. One check after the loop then does the work of a hundred million.
    for (size_t i = 0; i < size_t(10000) * 10000; ++i)
        other |= bmp::opaque(p[i]) ^ 0xFF000000u;
    // Only the two pixels of the run, at the bottom left, are not black.
    EXPECT_EQ(bmp::opaque(result.pixels.row(9999)[0]), 0xFF070707u);
    EXPECT_EQ(bmp::opaque(result.pixels.row(9999)[1]), 0xFF070707u);
    EXPECT_EQ(other, 0x070707u);
}

// Pixel data cut anywhere: the whole pixels that are there, black after them.
class ReaderTruncatedPixels : public testing::TestWithParam<std::tuple<uint16_t, int>> {};

// Builds a 5 x 3 image, cuts bytes off its end, and works out for each row how many whole pixels
// are left. Those must have their colours, and the rest of the row must be black.
TEST_P(ReaderTruncatedPixels, ReadAsFarAsTheyGo)
{
    const auto [bits, missing] = GetParam();
    BmpForm form;
    form.width = 5;
    form.height = 3;
    form.bits = bits;
    // Starts at 1 so that no entry is black and black can only mean a missing pixel. Even the last
    // of 256 entries, 0x010101 * 256, has 0x010100 in its low 24 bits.
    if (bits <= 8)
        for (uint32_t i = 0; i < (1u << bits); ++i)
            form.palette.push_back(0x010101u * (i + 1));
    // The bits a value may use: three bytes at 24 and 32 bits, 5-5-5 at 16, an index below that.
    // The case of 32 is picked out first because shifting a 32-bit 1 by 32 is undefined.
    const uint32_t valueMask = bits == 32 ? 0xFFFFFFu : bits == 16 ? 0x7FFFu : (1u << bits) - 1;
    std::vector<std::vector<uint32_t>> values(3, std::vector<uint32_t>(5));
    uint32_t seed = 77;
    for (auto& row : values)
        for (uint32_t& v : row)
            v = (seed = seed * 1103515245u + 12345u) >> 8 & valueMask;
    form.pixels = bmptest::packRows(values, bits, false);
    std::vector<uint8_t> file = bmptest::build(form);
    // Taken before the cut, while the pixels are still the last bytes of the file.
    const size_t offset = file.size() - form.pixels.size();
    // At most the pixel bytes are removed, so a cut of 1000 leaves the headers and the palette
    // whole.
    file.resize(file.size() - std::min(size_t(missing), form.pixels.size()));
    const size_t stride = form.pixels.size() / 3;

    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    ASSERT_EQ(result.status, Status::ok);
    for (int i = 0; i < 3; ++i) {  // file rows, bottom first
        const size_t start = offset + i * stride;
        // The sizes are unsigned, so a row that starts beyond the cut has to be caught before the
        // subtraction.
        const size_t present = file.size() > start ? std::min(file.size() - start, stride) : 0;
        // At 24 bits a row is 15 bytes padded to 16, 48 in all. With 5 missing, the last file row
        // keeps 11 bytes, and 11 * 8 / 24 gives 3 whole pixels. With 1 missing only padding is
        // lost and all 5 remain. The minimum keeps padding from counting as pixels.
        const size_t whole = std::min<size_t>(5, present * 8 / bits);
        for (size_t x = 0; x < 5; ++x) {
            // File row 0 is the bottom of the picture, so it is matched with the last row of
            // `values`.
            const uint32_t v = values[2 - i][x];
            uint32_t expected = 0xFF000000u;
            if (x < whole)
                expected = bits <= 8    ? bmptest::paletteColour(v, form.palette)
                           : bits == 16 ? bmptest::maskedColour(v, {0x7C00, 0x03E0, 0x001F})
                                        : bmptest::opaque(v);
            EXPECT_EQ(bmp::opaque(result.pixels.row(2 - i)[x]), expected) << "row " << i << " x " << x;
        }
    }
}

// Every depth meets every cut. The small cuts end inside padding or a pixel, 17 takes at least one
// whole row at each depth, and 1000 takes all the pixel data.
INSTANTIATE_TEST_SUITE_P(Cuts, ReaderTruncatedPixels,
                         testing::Combine(testing::Values<uint16_t>(1, 4, 8, 16, 24, 32),
                                          testing::Values(1, 3, 5, 9, 17, 1000)));

TEST(ReaderOffsets, PixelOffsetPastTheEndGivesBlack)
{
    // One offset just past this small file, the largest signed value and the largest unsigned one.
    // Adding a row's 12 bytes to the last in 32 bits would wrap to 11, back inside the file, and
    // show header bytes in place of black.
    for (uint32_t offset : {200u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        BmpForm form = form24();
        form.pixelOffset = offset;
        const std::vector<uint8_t> file = bmptest::build(form);
        bmp::MemorySource source(file.data(), file.size());
        const bmp::Result result = bmp::decode(source, bmp::Whole{});
        ASSERT_EQ(result.status, Status::ok);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(bmp::opaque(result.pixels.row(y)[x]), 0xFF000000u) << "offset " << offset;
    }
}

TEST(ReaderOffsets, PixelOffsetIntoTheHeadersReadsThoseBytes)
{
    BmpForm form = form24();
    // Zero is used as an offset like any other and not replaced by the place where the pixels
    // really are.
    form.pixelOffset = 0;
    const std::vector<uint8_t> file = bmptest::build(form);
    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    ASSERT_EQ(result.status, Status::ok);
    // The bottom row starts with the file's first bytes: 'B', 'M' and the size.
    EXPECT_EQ(bmp::opaque(result.pixels.row(1)[0]), 0xFF000000u | uint32_t(file[2]) << 16 | 'M' << 8 | 'B');
}

}  // namespace
