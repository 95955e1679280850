// Run-length compressed pixels: runs, literal strings and every escape, also
// when they point past the row or the image.
#include <gtest/gtest.h>

#include <string>

#include "bmp_builder.h"
#include "framework/bmp/bmp.h"
#include "reference_colours.h"

namespace {

// No entry is black, not even index 0, so a pixel drawn with a palette colour can't be mistaken
// for one the data never reached, which is expected to be black. Indices from 5 up lie past the
// table.
const std::vector<uint32_t> kPalette = {0x102030, 0xA0B0C0, 0x00FF00, 0xFF0000, 0x0000FF};

// A stream goes into the file unchanged as its pixel data, and rows draws the expected outcome.
// The number of rows is the picture's height, and each string must have width characters, because
// the test indexes it by column.
struct RleCase {
    std::string name;
    uint16_t bits;  // 8 or 4
    int32_t width;
    bool topDown;
    std::vector<uint8_t> stream;
    // Rows in the order the file stores them; a digit is a palette index
    // (9: past the table), '.' a pixel the data never reached.
    std::vector<std::string> rows;
};

void PrintTo(const RleCase& c, std::ostream* os)
{
    *os << c.name;
}

// A non-zero first byte is a run length, followed by the index to repeat. After a zero, 0 ends the
// line, 1 ends the bitmap, 2 moves right and down by the next two bytes, and 3 or more announces
// that many literal pixels, padded to an even number of bytes. In Rle8Delta, one pixel leaves the
// position at column 1; the move by 2 and 1 then puts the next pixel in column 3 of the second
// row.
std::vector<RleCase> allCases()
{
    // Literals that are cut must still be consumed to their end. In Rle8LiteralPastRowEndIsCut
    // four pixels are drawn, then 2 and 3 of the literal 2, 3, 4, 2 fit; the leftover 4, 2 would
    // otherwise be read as a run. With 4 bits a byte holds two pixels, the high half first, and a
    // run alternates between them: 5, 0x12 draws 12121.
    return {
        {"Rle8RunsAndEndOfLine",
         8,
         6,
         false,
         {3, 1, 3, 2, 0, 0, 6, 3, 0, 0, 2, 0, 0, 1},
         {"111222", "333333", "00...."}},
        {"Rle8TopDown", 8, 6, true, {3, 1, 3, 2, 0, 0, 6, 3, 0, 0, 2, 0, 0, 1}, {"111222", "333333", "00...."}},
        {"Rle8Literals", 8, 6, false, {0, 3, 1, 2, 3, 0, 0, 0, 0, 4, 3, 2, 1, 0, 0, 1}, {"123...", "3210..", "......"}},
        {"Rle8Delta", 8, 6, false, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}, {"1.....", "...2..", "......"}},
        {"Rle8DeltaWithinRow", 8, 6, false, {1, 1, 0, 2, 3, 0, 2, 4, 0, 1}, {"1...44", "......", "......"}},
        {"Rle8RunPastRowEndIsCut", 8, 6, false, {9, 1, 0, 0, 2, 2, 0, 1}, {"111111", "22....", "......"}},
        {"Rle8PixelsPastRowEndAreDropped", 8, 6, false, {9, 1, 2, 2, 0, 0, 1, 3, 0, 1}, {"111111", "3.....", "......"}},
        {"Rle8LiteralPastRowEndIsCut",
         8,
         6,
         false,
         {4, 1, 0, 4, 2, 3, 4, 2, 0, 0, 1, 4, 0, 1},
         {"111123", "4.....", "......"}},
        {"Rle8DeltaPastImageEnd", 8, 6, false, {1, 1, 0, 2, 0, 9, 1, 2, 0, 1}, {"1.....", "......", "......"}},
        {"Rle8DeltaPastRowEnd",
         8,
         6,
         false,
         {1, 1, 0, 2, 250, 1, 1, 2, 0, 0, 1, 3, 0, 1},
         {"1.....", "......", "3....."}},
        {"Rle8RowsPastImageEndAreIgnored",
         8,
         3,
         false,
         {3, 1, 0, 0, 3, 2, 0, 0, 3, 3, 0, 0, 3, 4, 0, 1},
         {"111", "222", "333"}},
        {"Rle8EndOfLinesSkipRows", 8, 3, false, {0, 0, 0, 0, 2, 4, 0, 1}, {"...", "...", "44."}},
        {"Rle8DataEndsWithoutEndOfBitmap", 8, 6, false, {6, 1, 0, 0, 3}, {"111111", "......", "......"}},
        {"Rle8DataEndsInsideLiteral", 8, 6, false, {0, 5, 1, 2}, {"12....", "......", "......"}},
        {"Rle8DataEndsInsideDelta", 8, 6, false, {2, 1, 0, 2, 1}, {"11....", "......", "......"}},
        {"Rle8IndexPastTableIsBlack", 8, 4, false, {2, 9, 0, 2, 7, 1, 0, 1}, {"99..", "....", "...."}},
        {"Rle8DataAfterEndOfBitmapIsIgnored", 8, 4, false, {1, 1, 0, 1, 4, 2}, {"1...", "....", "...."}},
        {"Rle8EmptyStream", 8, 4, false, {}, {"....", "....", "...."}},
        {"Rle4Runs", 4, 7, false, {5, 0x12, 0, 0, 7, 0x30, 0, 1}, {"12121..", "3030303", "......."}},
        {"Rle4LiteralPaddedToWord",
         4,
         7,
         false,
         {0, 5, 0x12, 0x31, 0x20, 0, 2, 0x44, 0, 1},
         {"1231244", ".......", "......."}},
        {"Rle4LiteralWithoutPad", 4, 7, false, {0, 3, 0x12, 0x30, 2, 0x11, 0, 1}, {"12311..", ".......", "......."}},
        {"Rle4Delta", 4, 7, true, {1, 0x10, 0, 2, 5, 1, 2, 0x23, 0, 1}, {"1......", "......2", "......."}},
        {"Rle4RunPastRowEndIsCut",
         4,
         7,
         false,
         {9, 0x12, 0, 0, 0, 9, 0x12, 0x34, 0x12, 0x34, 0x10, 0, 0, 1},
         {"1212121", "1234123", "......."}},
        {"Rle4IndexPastTableIsBlack", 4, 7, false, {3, 0x9F, 0, 1}, {"999....", ".......", "......."}},
        {"Rle4DataEndsInsideLiteral", 4, 7, false, {0, 6, 0x12, 0x3}, {"1203...", ".......", "......."}},
    };
}

class ReaderRunLength : public testing::TestWithParam<RleCase> {};

TEST_P(ReaderRunLength, DecodesAsDrawn)
{
    const RleCase& c = GetParam();
    const int32_t height = int32_t(c.rows.size());
    bmptest::BmpForm form;
    form.width = c.width;
    form.height = c.topDown ? -height : height;
    form.bits = c.bits;
    form.compression = c.bits == 8 ? 1 : 2;
    // The table is shorter than the bit depth allows, so its size has to be stated; zero would
    // announce a full table.
    form.coloursUsed = uint32_t(kPalette.size());
    form.palette = kPalette;
    form.pixels = c.stream;
    const std::vector<uint8_t> file = bmptest::build(form);

    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    // Streams that stop early, or hold nothing at all, must also succeed; the pixels they don't
    // reach stay black.
    ASSERT_EQ(result.status, bmp::Status::ok);
    ASSERT_EQ(result.pixels.width, c.width);
    ASSERT_EQ(result.pixels.height, height);
    for (int32_t i = 0; i < height; ++i) {
        // The drawings follow file order, while the decoded rows run from the top. With three rows
        // stored bottom-up, drawing row 0 is compared with picture row 2.
        const uint32_t* row = result.pixels.row(c.topDown ? i : height - 1 - i);
        for (int32_t x = 0; x < c.width; ++x) {
            const char want = c.rows[i][x];
            const uint32_t expected = want == '.' ? 0xFF000000u : bmptest::paletteColour(want - '0', kPalette);
            ASSERT_EQ(bmp::opaque(row[x]), expected) << "file row " << i << " column " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, ReaderRunLength, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<RleCase>& info) { return info.param.name; });

}  // namespace
