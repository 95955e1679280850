// The icon-file reader on good files and on hostile ones: a directory that
// does not fit, offsets and lengths past the end or into the directory,
// images sharing bytes, sizes past the format's 256 pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "framework/bmp/icon_file.h"
#include "framework/bmp/pixmap.h"
#include "icon_images.h"

namespace {

using Value = std::function<uint32_t(int32_t x, int32_t y)>;
using Clear = std::function<bool(int32_t x, int32_t y)>;

// What an image should look like, asked pixel by pixel with y counted from the top row. `value`
// gives a palette index at up to 8 bits and the colour itself above that. `clear` is true where
// the mask lets the background through. The defaults draw index 0, opaque everywhere.
struct Picture {
    int32_t side = 16;
    uint16_t bits = 4;
    std::vector<uint32_t> palette;
    Value value = [](int32_t, int32_t) { return 0u; };
    Clear clear = [](int32_t, int32_t) { return false; };
};

// An image's bitmap, without a file header: its colour rows, then its mask,
// both bottom row first, under a header that counts both. `change` edits
// the header's fields before it is written.
std::vector<uint8_t> iconBitmap(const Picture& p, const std::function<void(bmptest::BmpForm&)>& change = {})
{
    // One bit per pixel in the mask, with 1 for a clear pixel. The rows are gathered top first
    // here.
    std::vector<std::vector<uint32_t>> colours(size_t(p.side)), mask(size_t(p.side));
    for (int32_t y = 0; y < p.side; ++y)
        for (int32_t x = 0; x < p.side; ++x) {
            colours[size_t(y)].push_back(p.value(x, y));
            mask[size_t(y)].push_back(p.clear(x, y) ? 1 : 0);
        }
    bmptest::BmpForm form;
    form.width = p.side;
    // An icon's header counts the colour rows and the mask rows together, so a side of 16 is
    // written as a height of 32.
    form.height = 2 * p.side;
    form.bits = p.bits;
    form.palette = p.palette;
    form.pixels = bmptest::packRows(colours, p.bits, false);
    const std::vector<uint8_t> maskRows = bmptest::packRows(mask, 1, false);
    form.pixels.insert(form.pixels.end(), maskRows.begin(), maskRows.end());
    // The pixels are already packed, so a change to the width, height or depth alters what the
    // header claims and leaves the bytes after it as they were. That mismatch is what the refusal
    // cases are made of.
    if (change)
        change(form);
    const std::vector<uint8_t> file = bmptest::build(form);
    // The first 14 bytes are the file header, which images inside an icon file don't have.
    return {file.begin() + 14, file.end()};
}

// One image and what the directory says of it. Setting `offset` or `length` changes only the
// directory's claim, while the bitmap's bytes are still written whole in their usual place.
struct Entry {
    std::vector<uint8_t> bitmap;
    std::optional<uint32_t> offset = std::nullopt;  // default: where its bytes are put
    std::optional<uint32_t> length = std::nullopt;  // default: the bitmap's size
};

// The six bytes that open the file. The defaults describe an icon file, type 1, where a cursor
// file has type 2. A `count` that is set may disagree with the entries really written.
struct Directory {
    uint16_t reserved = 0;
    uint16_t type = 1;
    std::optional<uint16_t> count = std::nullopt;  // default: the entries'
};

// A directory listing the entries in order, their bitmaps after it.
std::vector<uint8_t> iconFile(const std::vector<Entry>& entries, const Directory& d = {})
{
    std::vector<uint8_t> out;
    // Writes the low `bytes` bytes of v, lowest first, as the format stores its numbers:
    // put(0x0102, 2) appends 02 01.
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    put(d.reserved, 2);
    put(d.type, 2);
    put(d.count.value_or(uint16_t(entries.size())), 2);
    // The first bitmap follows the 6-byte header and 16 bytes for each entry, so with two entries
    // it starts at 38.
    uint32_t at = uint32_t(6 + 16 * entries.size());
    for (const Entry& e : entries) {
        // Every entry claims 16 x 16 at 4 bits, whatever its bitmap holds. The cases with sides of
        // 24, 32, 48 and 256 therefore pass only if the size comes from the bitmap's own header.
        put(16, 1);
        put(16, 1);
        put(0, 2);
        put(1, 2);
        put(4, 2);
        put(e.length.value_or(uint32_t(e.bitmap.size())), 4);
        put(e.offset.value_or(at), 4);
        // Moves on by the bytes really written, not by the claimed length, so an entry with a
        // false claim doesn't shift the ones after it.
        at += uint32_t(e.bitmap.size());
    }
    for (const Entry& e : entries)
        out.insert(out.end(), e.bitmap.begin(), e.bitmap.end());
    return out;
}

// 0xRRGGBB colours, all different, so a wrong index shows as a wrong colour. This must stay above
// kGood16, whose initializer reads it through fourBit: globals in one source file are initialized
// in the order they are defined.
const std::vector<uint32_t> kSixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The index steps by 1 along a row and by 3 down a column, so swapped or flipped axes show: (5, 4)
// has index 17 % 16 = 1. Only the top left corner is clear, for a side of 32 the pixels with x + y
// below 8.
Picture fourBit(int32_t side)
{
    Picture p;
    p.side = side;
    p.palette = kSixteen;
    p.value = [](int32_t x, int32_t y) { return uint32_t(x + 3 * y) % 16; };
    p.clear = [side](int32_t x, int32_t y) { return x + y < side / 4; };
    return p;
}

// 0xAARRGGBB pixels whose alpha runs down the rows.
Picture withAlpha(int32_t side)
{
    Picture p;
    p.side = side;
    p.bits = 32;
    // Alpha is 0 in the top row and 255 in the bottom one; with a side of 24, row 1 has 255 / 23 =
    // 11. The side must be at least 2, or this divides by zero.
    p.value = [side](int32_t x, int32_t y) { return uint32_t(y * 255 / (side - 1)) << 24 | uint32_t(x * 7) << 8; };
    return p;
}

// A plain opaque image for cases that look only at the size. Up to 8 bits it gets a full palette,
// 2 entries at 1 bit and 256 at 8; above that it has none.
Picture depth(uint16_t bits, int32_t side)
{
    Picture p;
    p.side = side;
    p.bits = bits;
    if (bits <= 8)
        p.palette.assign(size_t(1) << bits, 0x102030);
    p.value = [](int32_t, int32_t) { return 0u; };
    return p;
}

const std::vector<uint8_t> kGood16 = iconBitmap(fourBit(16));

// The good 16-pixel image with its header changed, so that the change alone decides whether it is
// read.
std::vector<uint8_t> edited(const std::function<void(bmptest::BmpForm&)>& change)
{
    return iconBitmap(fourBit(16), change);
}

struct Case {
    std::string name;
    std::vector<uint8_t> file;
    std::vector<int32_t> sides;  // of the images read, in order
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of Case.
// Without it a failure would print the object's raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<Case> cases()
{
    // In most cases with a bad entry a good one follows, and the expected 16 shows that reading
    // goes on past the bad one. A count of 2 over one entry stretches the directory to byte 38,
    // beyond byte 22 where the image starts. The offset 0xFFFFFFF0 plus the length 0x20 comes to
    // 0x10 in 32 bits, which would look as if it lay inside the file.
    std::vector<Case> all = {
        {"one_four_bit_image", iconFile({{kGood16}}), {16}},
        {"every_depth",
         iconFile({{iconBitmap(depth(1, 16))},
                   {iconBitmap(depth(8, 24))},
                   {iconBitmap(depth(24, 32))},
                   {iconBitmap(withAlpha(48))}}),
         {16, 24, 32, 48}},
        {"largest_side", iconFile({{iconBitmap(fourBit(256))}}), {256}},
        {"nothing", {}, {}},
        {"directory_header_cut_short", {0, 0, 1}, {}},
        {"zero_count", iconFile({}), {}},
        {"zero_count_before_an_image", iconFile({{kGood16}}, {0, 1, 0}), {}},
        {"a_cursor_file", iconFile({{kGood16}}, {0, 2, {}}), {}},
        {"reserved_field_set", iconFile({{kGood16}}, {1, 1, {}}), {}},
        {"directory_past_the_end", iconFile({{kGood16}}, {0, 1, 2}), {}},
        {"directory_of_65535_entries", iconFile({{kGood16}}, {0, 1, 0xFFFF}), {}},
        {"offset_past_the_end", iconFile({{kGood16, 1u << 20}, {kGood16}}), {16}},
        {"offset_into_the_directory", iconFile({{kGood16, 0}, {kGood16}}), {16}},
        {"length_past_the_end", iconFile({{kGood16, {}, 1u << 20}, {kGood16}}), {16}},
        {"offset_and_length_wrapping_around", iconFile({{kGood16, 0xFFFFFFF0u, 0x20}, {kGood16}}), {16}},
        {"length_too_short_for_the_mask", iconFile({{kGood16, {}, uint32_t(kGood16.size() - 1)}}), {}},
        {"two_entries_sharing_bytes", iconFile({{kGood16}, {kGood16, 6 + 2 * 16}}), {16}},
        {"huge_width", iconFile({{edited([](bmptest::BmpForm& f) { f.width = 100000; })}}), {}},
        {"width_of_257", iconFile({{edited([](bmptest::BmpForm& f) { f.width = 257; })}}), {}},
        {"height_of_257", iconFile({{edited([](bmptest::BmpForm& f) { f.height = 2 * 257; })}}), {}},
        {"huge_height", iconFile({{edited([](bmptest::BmpForm& f) { f.height = 0x7FFFFFFE; })}}), {}},
        {"negative_height", iconFile({{edited([](bmptest::BmpForm& f) { f.height = -32; })}}), {}},
        {"odd_height", iconFile({{edited([](bmptest::BmpForm& f) { f.height = 31; })}}), {}},
        {"zero_width", iconFile({{edited([](bmptest::BmpForm& f) { f.width = 0; })}}), {}},
        {"sixteen_bits", iconFile({{edited([](bmptest::BmpForm& f) { f.bits = 16; })}}), {}},
        {"run_length_encoded", iconFile({{edited([](bmptest::BmpForm& f) { f.compression = 2; })}}), {}},
        {"more_colours_than_its_depth", iconFile({{edited([](bmptest::BmpForm& f) { f.coloursUsed = 17; })}}), {}},
        {"huge_colour_count", iconFile({{edited([](bmptest::BmpForm& f) { f.coloursUsed = 0xFFFFFFFF; })}}), {}},
        {"core_header", iconFile({{edited([](bmptest::BmpForm& f) { f.headerBytes = 12; })}}), {}},
        {"png_image", iconFile({{{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}}}), {}},
    };
    // Only the first kMaxImages entries are read, however many are listed.
    std::vector<Entry> many;
    // Each entry has its own copy of the bitmap, because entries that share bytes yield a single
    // image and would hide the limit.
    for (size_t i = 0; i < ico::kMaxImages + 10; ++i)
        many.push_back({iconBitmap(depth(1, 16))});
    all.push_back({"more_entries_than_are_read", iconFile(many), std::vector<int32_t>(ico::kMaxImages, 16)});
    return all;
}

class IconFile : public ::testing::TestWithParam<Case> {};

TEST_P(IconFile, ReadsTheImagesItCan)
{
    const Case& c = GetParam();
    const std::vector<ico::Image> images = bmptest::iconImages(c.file.data(), c.file.size());
    std::vector<int32_t> sides;
    for (const ico::Image& image : images) {
        // Holds for each image returned, also in the cases with bad entries: it is square and has
        // one alpha value per pixel.
        EXPECT_EQ(image.pixels.width, image.pixels.height);
        EXPECT_EQ(image.alpha.size(), size_t(image.pixels.width) * size_t(image.pixels.height));
        sides.push_back(image.pixels.width);
    }
    EXPECT_EQ(sides, c.sides);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, IconFile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// The colours through the bitmap reader, the opacity from the mask: rows
// top to bottom, as a picture is shown.
TEST(IconFilePixels, MaskedImage)
{
    const Picture p = fourBit(32);
    const std::vector<uint8_t> file = iconFile({{iconBitmap(p)}});
    const std::vector<ico::Image> images = bmptest::iconImages(file.data(), file.size());
    ASSERT_EQ(images.size(), 1u);
    for (int32_t y = 0; y < p.side; ++y)
        for (int32_t x = 0; x < p.side; ++x) {
            // Both sides go through opaque, so the top byte of a pixel plays no part; the opacity
            // is checked by itself in `alpha`.
            ASSERT_EQ(bmp::opaque(images[0].pixels.row(y)[x]), bmp::opaque(kSixteen[p.value(x, y)])) << x << "," << y;
            ASSERT_EQ(images[0].alpha[size_t(y * p.side + x)], p.clear(x, y) ? 0 : 255) << x << "," << y;
        }
}

// A 32-bit image's own alpha wins over its mask; where its alpha is zero
// throughout, it was written for readers without alpha, and the mask tells.
TEST(IconFilePixels, ThirtyTwoBitImageWithAndWithoutAlpha)
{
    Picture alpha = withAlpha(24);
    // The mask calls every pixel clear, so taking the opacity from it would give 0 where row 1
    // must have 11.
    alpha.clear = [](int32_t, int32_t) { return true; };
    Picture none = alpha;
    // At most 23 * 9 = 207, so the top byte is zero in every pixel and the image carries no alpha
    // of its own.
    none.value = [](int32_t x, int32_t) { return uint32_t(x * 9); };
    none.clear = [](int32_t x, int32_t) { return x % 2 == 0; };
    const std::vector<uint8_t> file = iconFile({{iconBitmap(alpha)}, {iconBitmap(none)}});
    const std::vector<ico::Image> images = bmptest::iconImages(file.data(), file.size());
    ASSERT_EQ(images.size(), 2u);
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 24; ++x) {
            const size_t i = size_t(y * 24 + x);
            ASSERT_EQ(images[0].alpha[i], alpha.value(x, y) >> 24) << x << "," << y;
            ASSERT_EQ(bmp::opaque(images[0].pixels.row(y)[x]), bmp::opaque(alpha.value(x, y))) << x << "," << y;
            // Even columns are clear in the mask and odd ones opaque.
            ASSERT_EQ(images[1].alpha[i], x % 2 == 0 ? 0 : 255) << x << "," << y;
            ASSERT_EQ(bmp::opaque(images[1].pixels.row(y)[x]), bmp::opaque(uint32_t(x * 9))) << x << "," << y;
        }
}

}  // namespace
