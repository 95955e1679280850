/*
 * Checks stored bitmaps from two sides: readBmpFields gives the header fields as they lie in the
 * file, while TBitmap decodes the file so that the tests can measure its pixels. Table-driven
 * suites repeat the same checks over pictureTable() and kArtwork, and plain tests look at the
 * picture set as a whole, at classik.bmp and at mainicon.ico. Areas are judged by mean colour and
 * mean difference against thresholds, so the artwork may vary a little. Pictures are divided into
 * a 4 by 4 grid of 75-pixel squares, which covers their top left 300 by 300 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bmp_fields.h"
#include "framework/bmp/icon_file.h"
#include "framework/graphics/tbitmap.h"
#include "icon_images.h"
#include "picture_table.h"

namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
    // The weights add up to 1, so the result stays on the 0 to 255 scale of the channels; 0x808000
    // gives 0.299 * 128 + 0.587 * 128, about 113.
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// Sums each channel over the area, then divides by the pixel count. The area must not be empty, as
// that would divide zero by zero, and must lie inside the bitmap.
Mean meanColour(const TBitmap& bmp, int x0, int y0, int w, int h)
{
    Mean m;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = bmp.Pixel(x, y);
            m.r += (p >> 16) & 0xFF, m.g += (p >> 8) & 0xFF, m.b += p & 0xFF;
        }
    const double n = double(w) * h;
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// Mean absolute difference per channel between two equal-sized areas.
double difference(const TBitmap& a, int ax, int ay, const TBitmap& b, int bx, int by, int w, int h)
{
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = a.Pixel(ax + x, ay + y), q = b.Pixel(bx + x, by + y);
            // Shifts 0, 8 and 16 pick blue, green and red. The casts to int come before the
            // subtraction because unsigned values would wrap: 0x10 - 0x20 has to give -16.
            for (int s = 0; s < 24; s += 8)
                sum += std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
        }
    // Equal areas give 0 and black against white gives 255, which is the scale for the thresholds
    // in the tests.
    return sum / (3.0 * w * h);
}

class PictureFileTest : public ::testing::TestWithParam<PictureExpectation> {};

TEST_P(PictureFileTest, DecodesAtItsSize)
{
    const PictureExpectation& e = GetParam();
    TBitmap bmp;
    ASSERT_NO_THROW(bmp.LoadFromFile(binPath(e.name)));
    EXPECT_EQ(bmp.Width(), e.width);
    // The table keeps the height with its stored sign, negative for top-down rows, while the
    // loaded bitmap reports it as positive.
    EXPECT_EQ(bmp.Height(), std::abs(e.height));
    // The grid tests read up to pixel 299 both ways, so a smaller picture would not hold all
    // sixteen squares.
    EXPECT_GE(bmp.Width(), 300);
    EXPECT_GE(bmp.Height(), 300);
}

TEST_P(PictureFileTest, IsStoredInItsForm)
{
    const PictureExpectation& e = GetParam();
    const auto fields = readBmpFields(readBytes(binPath(e.name)));
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->headerSize, e.headerSize);
    EXPECT_EQ(fields->width, e.width);
    // Compared with its sign, so a change of row order fails here even though the decoded size
    // stays the same.
    EXPECT_EQ(fields->height, e.height);
    EXPECT_EQ(fields->bits, e.bits);
    EXPECT_EQ(fields->compression, e.compression);
}

// Every one of its sixteen squares looks different, so each tile has a place.
TEST_P(PictureFileTest, SquaresAreDistinct)
{
    TBitmap bmp;
    bmp.LoadFromFile(binPath(GetParam().name));
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j) {
            // Squares count row by row from 0: i = 6 starts at x = 6 % 4 * 75 = 150 and y = 6 / 4
            // * 75 = 75. The failure message counts from 1.
            const double d = difference(bmp, i % 4 * 75, i / 4 * 75, bmp, j % 4 * 75, j / 4 * 75, 75, 75);
            EXPECT_GT(d, 3.0) << "squares " << i + 1 << " and " << j + 1;
        }
}

INSTANTIATE_TEST_SUITE_P(All, PictureFileTest, ::testing::ValuesIn(pictureTable()),
                         [](const auto& info) { return info.param.name.substr(0, info.param.name.find('.')); });

TEST(PictureSet, CoversTheBitmapForms)
{
    std::set<int> bits;
    bool rle8 = false, rle4 = false, bitfields565 = false, core = false, topDown = false, padded = false, large = false;
    for (const PictureExpectation& e : pictureTable()) {
        const auto f = readBmpFields(readBytes(binPath(e.name)));
        ASSERT_TRUE(f.has_value()) << e.name;
        bits.insert(f->bits);
        // The flags gather over the whole table, so one file with the form is enough to set its
        // flag.
        rle8 |= f->compression == kBiRle8 && f->bits == 8;
        rle4 |= f->compression == kBiRle4 && f->bits == 4;
        bitfields565 |= f->compression == kBiBitfields && f->bits == 16 && f->masks[0] == 0xF800 &&
                        f->masks[1] == 0x07E0 && f->masks[2] == 0x001F;
        core |= f->headerSize == 12;
        topDown |= f->height < 0;
        // Rows are stored in multiples of 32 bits. At 24 bits a width of 300 gives 7200 bits and
        // needs no padding, while 301 gives 7224, which leaves 24 over and needs one byte.
        padded |= f->compression == kBiRgb && (int64_t(f->width) * f->bits) % 32 != 0;
        large |= f->width > 300 && std::abs(f->height) > 300 && f->width * std::abs(f->height) >= 640 * 480;
    }
    // Equality of the sets also fails on a depth outside this list, not just on a missing one.
    EXPECT_EQ(bits, (std::set<int>{1, 4, 8, 16, 24, 32}));
    EXPECT_TRUE(rle8);
    EXPECT_TRUE(rle4);
    EXPECT_TRUE(bitfields565);
    EXPECT_TRUE(core);
    EXPECT_TRUE(topDown);
    EXPECT_TRUE(padded);
    EXPECT_TRUE(large);
}

TEST(PictureSet, PicturesArePairwiseDifferent)
{
    const auto& table = pictureTable();
    std::vector<std::unique_ptr<TBitmap>> loaded;
    for (const PictureExpectation& e : table) {
        loaded.push_back(std::make_unique<TBitmap>());
        loaded.back()->LoadFromFile(binPath(e.name));
    }
    for (size_t i = 0; i < loaded.size(); ++i)
        for (size_t j = i + 1; j < loaded.size(); ++j)
            EXPECT_GT(difference(*loaded[i], 0, 0, *loaded[j], 0, 0, 300, 300), 25.0)
                << table[i].name << " and " << table[j].name;
}

TEST(Classik, GapSquareIsDarkAndUnlikeEveryTile)
{
    TBitmap bmp;
    bmp.LoadFromFile(binPath("classik.bmp"));
    const Mean gap = meanColour(bmp, 225, 225, 75, 75);
    EXPECT_LT(gap.luminance(), 50);
    for (int n = 1; n <= 15; ++n) {
        const int x = (n - 1) % 4 * 75, y = (n - 1) / 4 * 75;
        // Signed on purpose: a tile has to be brighter than the gap, not merely different from it.
        EXPECT_GT(meanColour(bmp, x, y, 75, 75).luminance() - gap.luminance(), 100) << "tile " << n;
        EXPECT_GT(difference(bmp, x, y, bmp, 225, 225, 75, 75), 100) << "tile " << n;
    }
}

TEST(Classik, TilesCarryDifferentFigures)
{
    TBitmap bmp;
    bmp.LoadFromFile(binPath("classik.bmp"));
    // The tiles share a face colour; what tells them apart is dark ink in the middle.
    for (int n = 1; n <= 15; ++n) {
        const int x = (n - 1) % 4 * 75, y = (n - 1) / 4 * 75;
        int ink = 0;
        // The window leaves out 15 pixels above and below and 10 at each side, so edges don't
        // count as ink. It holds 45 * 55 = 2475 pixels, of which more than 150 must be dark in
        // green.
        for (int yy = y + 15; yy < y + 60; ++yy)
            for (int xx = x + 10; xx < x + 65; ++xx)
                ink += (((bmp.Pixel(xx, yy) >> 8) & 0xFF) < 90);
        EXPECT_GT(ink, 150) << "tile " << n;
    }
}

// What each piece of built-in artwork is meant to be: its form as stored,
// and what it shows once loaded.
struct ArtworkCase {
    std::string name;
    int32_t width;
    int32_t height;
    uint16_t bits;
    // Left empty, the stored value goes unchecked; the same holds for coloursUsed.
    std::optional<uint32_t> compression;
    std::optional<uint32_t> coloursUsed;
    bool pixelsFollowTheTable;  // no gap between the colour table and the pixels
    // Called only after the size has matched, so it may use fixed coordinates.
    std::function<void(const TBitmap&)> shows;
};

void PrintTo(const ArtworkCase& c, std::ostream* os)
{
    *os << c.name;
}

// The visible middle: dark olive green, grain running up and down.
void showsOliveGrain(const TBitmap& bmp)
{
    const Mean m = meanColour(bmp, 146, 167, 732, 433);
    EXPECT_LT(m.luminance(), 90);
    EXPECT_GT(m.g, m.b + 20);
    EXPECT_GT(m.r, m.b);
    // Sums the green steps between side neighbours and between vertical neighbours. Upright grain
    // changes more from column to column, and a ratio of the two doesn't depend on the contrast.
    double across = 0, along = 0;
    for (int y = 167; y < 600; ++y)
        for (int x = 146; x < 877; ++x) {
            across += std::abs(int((bmp.Pixel(x + 1, y) >> 8) & 0xFF) - int((bmp.Pixel(x, y) >> 8) & 0xFF));
            along += std::abs(int((bmp.Pixel(x, y + 1) >> 8) & 0xFF) - int((bmp.Pixel(x, y) >> 8) & 0xFF));
        }
    EXPECT_GT(across, 1.5 * along);
}

// Two 18 x 18 images on olive: the first with red, the second grey and no red.
void showsTwoGlyphsOnOlive(const TBitmap& bmp)
{
    EXPECT_EQ(bmp.Pixel(0, 17) & 0xFFFFFF, 0x808000u);
    int red[2] = {0, 0}, grey[2] = {0, 0};
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 36; ++x) {
            const uint32_t p = bmp.Pixel(x, y) & 0xFFFFFF;
            // x / 18 chooses the image: columns 0 to 17 count for the first, 18 to 35 for the
            // second.
            red[x / 18] += p == 0xFF0000;
            grey[x / 18] += p == 0x808080;
        }
    EXPECT_GT(red[0], 20);
    EXPECT_EQ(red[1], 0);
    EXPECT_GT(grey[1], 20);
}

// At most 16 colours: a green frame, red figures, a yellow cross.
void showsTheIcon(const TBitmap& bmp)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(bmp.Pixel(x, y) & 0xFFFFFF);
    EXPECT_LE(colours.size(), 16u);
    EXPECT_TRUE(colours.count(0x008000));
    EXPECT_TRUE(colours.count(0xFF0000));
    EXPECT_TRUE(colours.count(0xFFFF00));
}

const std::vector<ArtworkCase> kArtwork = {
    {"background.bmp", 1024, 768, 8, kBiRgb, 115, true, showsOliveGrain},
    {"exit_glyph.bmp", 36, 18, 4, std::nullopt, 16, false, showsTwoGlyphsOnOlive},
    {"mainicon.bmp", 32, 32, 4, std::nullopt, std::nullopt, false, showsTheIcon},
};

class ArtworkFile : public ::testing::TestWithParam<ArtworkCase> {};

TEST_P(ArtworkFile, IsStoredInItsForm)
{
    const ArtworkCase& c = GetParam();
    const auto f = readBmpFields(readBytes(artworkPath(c.name)));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->width, c.width);
    EXPECT_EQ(f->height, c.height);
    EXPECT_EQ(f->bits, c.bits);
    if (c.compression) {
        EXPECT_EQ(f->compression, *c.compression);
    }
    if (c.coloursUsed) {
        EXPECT_EQ(f->colorsUsed, *c.coloursUsed);
    }
    if (c.pixelsFollowTheTable) {
        // The pixels start after the 14-byte file header, the info header and four bytes per
        // colour; with a 40-byte info header and 115 colours that is 14 + 40 + 460 = 514.
        EXPECT_EQ(f->offBits, 14u + f->headerSize + f->colorsUsed * 4u);
    }
}

TEST_P(ArtworkFile, LoadsAtItsSizeAndShowsItsPicture)
{
    const ArtworkCase& c = GetParam();
    TBitmap bmp;
    bmp.LoadFromFile(artworkPath(c.name));
    ASSERT_EQ(bmp.Width(), c.width);
    ASSERT_EQ(bmp.Height(), c.height);
    c.shows(bmp);
}

INSTANTIATE_TEST_SUITE_P(All, ArtworkFile, ::testing::ValuesIn(kArtwork),
                         [](const auto& info) { return info.param.name.substr(0, info.param.name.find('.')); });

// The icon's first image is the 32 x 32 one in 16 colours; the sizes that a
// window lists follow it in 32-bit colour.
TEST(Artwork, IconIs32By32In16ColoursThenEveryWindowSize)
{
    const std::vector<uint8_t> ico = readBytes(artworkPath("mainicon.ico"));
    const int sides[] = {32, 16, 22, 24, 48, 64};
    // The least size: the 6-byte header, six 16-byte entries, then for the first image a 40-byte
    // header, 64 bytes of colours, 512 of pixels and 128 of mask, 846 in all. It must hold before
    // the entries are indexed.
    ASSERT_GE(ico.size(), 6u + 16u * std::size(sides) + 40u + 64u + 32u * 16u + 32u * 4u);
    EXPECT_EQ(ico[2] | ico[3] << 8, 1);  // an icon
    ASSERT_EQ(size_t(ico[4] | ico[5] << 8), std::size(sides));
    for (size_t i = 0; i < std::size(sides); ++i) {
        const uint8_t* entry = &ico[6 + 16 * i];
        EXPECT_EQ(entry[0], sides[i]) << i;
        EXPECT_EQ(entry[1], sides[i]) << i;
        EXPECT_EQ(entry[2], i == 0 ? 16 : 0) << i;                  // colours in the table
        EXPECT_EQ(entry[6] | entry[7] << 8, i == 0 ? 4 : 32) << i;  // bits per pixel
    }
    const std::vector<ico::Image> images = bmptest::iconImages(ico.data(), ico.size());
    ASSERT_EQ(images.size(), std::size(sides));
    for (size_t i = 0; i < std::size(sides); ++i) {
        const ico::Image& image = images[i];
        ASSERT_EQ(image.pixels.width, sides[i]);
        ASSERT_EQ(image.pixels.height, sides[i]);
        // The rounded square leaves the corners clear; its middle is opaque.
        EXPECT_EQ(image.alpha.front(), 0) << sides[i];
        // Row and column sides / 2: for 32 the index is 16 * 33 = 528, which is 16 * 32 + 16.
        EXPECT_EQ(image.alpha[size_t(sides[i] / 2) * size_t(sides[i] + 1)], 255) << sides[i];
    }

    TBitmap bmp;
    bmp.LoadFromFile(artworkPath("mainicon.bmp"));
    // The icon's 32 x 32 image is that bitmap where it is opaque.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (images[0].alpha[size_t(y) * 32 + size_t(x)]) {
                ASSERT_EQ(bmp::opaque(images[0].pixels.row(y)[x]), bmp.Pixel(x, y)) << x << "," << y;
            }
}

}  // namespace
