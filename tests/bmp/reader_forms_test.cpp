// Every standard uncompressed and bit-field form, decoded and compared with
// the pixels the test put in.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "bmp_builder.h"
#include "framework/bmp/bmp.h"
#include "reference_colours.h"

namespace {

using bmptest::BmpForm;
using Masks = std::array<uint32_t, 3>;

// One row of the parameter table. allForms() fills it, and the test builds a file from it and
// works out the expected colours from the same fields. masks may be set although compression is 0:
// the file then carries masks that the expected colours leave aside. height stays positive here,
// and topDown becomes its sign in the file.
struct FormCase {
    std::string name;
    uint32_t headerBytes;
    uint16_t bits;
    uint32_t compression;  // 0 plain, 3 bit fields
    std::optional<Masks> masks;
    uint32_t coloursUsed;  // 0: the full table
    bool topDown;
    int32_t width;
    int32_t height;
};

void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

Masks defaultMasks(uint16_t bits)
{
    return bits == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0x00FF00, 0x0000FF};
}

// Underscores join the hex numbers because GoogleTest takes only letters, digits and underscores
// in a parameter name. Three masks of up to eight digits, two underscores and the final zero need
// at most 27 characters.
std::string maskName(const Masks& m)
{
    char text[40];
    std::snprintf(text, sizeof text, "%x_%x_%x", m[0], m[1], m[2]);
    return text;
}

std::vector<FormCase> allForms()
{
    std::vector<FormCase> cases;
    // The name spells out whatever varies, because GoogleTest needs a different name for each case
    // and the test seeds its pixels from it. Two calls with the same arguments would clash.
    auto add = [&cases](uint32_t header, uint16_t bits, uint32_t compression, std::optional<Masks> masks,
                        uint32_t colours, bool topDown, int32_t width) {
        char text[96];
        std::snprintf(text, sizeof text, "h%u_b%u_c%u_%s_w%d", header, unsigned(bits), compression,
                      topDown ? "topdown" : "bottomup", width);
        std::string name = text;
        if (masks)
            name += "_m" + maskName(*masks);
        if (colours)
            name += "_colours" + std::to_string(colours);
        // The height follows from the width: 4 rows for an odd width, 3 for an even one.
        cases.push_back({name, header, bits, compression, masks, colours, topDown, width, 3 + width % 2});
    };
    // BMP rows are padded to four bytes. At 24 bits these widths take 3, 9, 30 and 99 bytes, so 1,
    // 3, 2 and 1 bytes of padding; at 1 bit, 33 pixels spill into a second group of four bytes.
    const int32_t widths[] = {1, 3, 10, 33};
    // The 12-byte header knows neither negative heights nor 16 and 32-bit pixels, so those are
    // left out.
    for (uint16_t bits : {1, 4, 8, 24})
        for (int32_t w : widths)
            add(12, bits, 0, std::nullopt, 0, false, w);
    for (uint16_t bits : {1, 4, 8, 16, 24, 32})
        for (bool topDown : {false, true})
            for (int32_t w : widths)
                add(40, bits, 0, std::nullopt, 0, topDown, w);
    // Short colour tables: indices past them come out black.
    add(40, 1, 0, std::nullopt, 1, false, 9);
    add(40, 4, 0, std::nullopt, 5, true, 7);
    add(40, 8, 0, std::nullopt, 20, false, 11);
    add(124, 8, 0, std::nullopt, 3, true, 6);
    // The larger headers carry masks that plain pixels ignore.
    for (uint32_t header : {108, 124})
        for (uint16_t bits : {16, 32})
            add(header, bits, 0, Masks{0x000F, 0x00F0, 0x0F00}, 0, false, 5);
    for (uint32_t header : {108, 124})
        for (uint16_t bits : {1, 4, 8, 24})
            add(header, bits, 0, std::nullopt, 0, true, 7);

    // Beside the usual layouts there are channels of 1, 3 and 12 bits, green alone, and red in the
    // low bits with a six-bit blue.
    const Masks masks16[] = {
        {0xF800, 0x07E0, 0x001F}, {0x7C00, 0x03E0, 0x001F}, {0x0F00, 0x00F0, 0x000F},
        {0x8000, 0x7000, 0x0FFF}, {0x0000, 0x07E0, 0x0000}, {0x001F, 0x03E0, 0xFC00},
    };
    // These include channels of 7, 13 and 2 bits, no channel at all, and a red mask that covers
    // the whole value and overlaps the other two.
    const Masks masks32[] = {
        {0x00FF0000, 0x0000FF00, 0x000000FF}, {0x000000FF, 0x0000FF00, 0x00FF0000},
        {0x3FF00000, 0x000FFC00, 0x000003FF}, {0xFE000000, 0x01FFF000, 0x00000003},
        {0x00000000, 0x00000000, 0x00000000}, {0xFFFFFFFF, 0x0000FF00, 0x80000000},
    };
    for (uint32_t header : {40, 52, 56, 108, 124})
        for (bool topDown : {false, true})
            for (int32_t w : {3, 8}) {
                for (const Masks& m : masks16)
                    add(header, 16, 3, m, 0, topDown, w);
                for (const Masks& m : masks32)
                    add(header, 32, 3, m, 0, topDown, w);
            }
    return cases;
}

class ReaderForms : public testing::TestWithParam<FormCase> {};

TEST_P(ReaderForms, DecodesEveryPixel)
{
    const FormCase& c = GetParam();
    // Seeding from the name keeps a case's data independent of which other cases run before it.
    std::mt19937 random(uint32_t(std::hash<std::string>{}(c.name)));

    BmpForm form;
    form.headerBytes = c.headerBytes;
    form.width = c.width;
    form.height = c.topDown ? -c.height : c.height;
    form.bits = c.bits;
    form.compression = c.compression;
    form.coloursUsed = c.coloursUsed;
    form.masks = c.masks;
    if (c.bits <= 8) {
        // The palette has as many entries as the header announces: 5 for a coloursUsed of 5, or 16
        // for 0 at 4 bits. The pixel values below are drawn from the full range of the bit depth,
        // so a short table gets indices past its end.
        const uint32_t entries = c.coloursUsed ? c.coloursUsed : 1u << c.bits;
        for (uint32_t i = 0; i < entries; ++i)
            form.palette.push_back(random() & 0xFFFFFF);
    }

    // Shifting a 32-bit one by 32 places is undefined, so 32-bit pixels get their mask written
    // out.
    const uint32_t valueMask = c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
    std::vector<std::vector<uint32_t>> values(c.height, std::vector<uint32_t>(c.width));
    for (auto& row : values)
        for (uint32_t& v : row)
            v = random() & valueMask;
    form.pixels = bmptest::packRows(values, c.bits, c.topDown);

    const std::vector<uint8_t> file = bmptest::build(form);
    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    ASSERT_EQ(result.status, bmp::Status::ok);
    ASSERT_EQ(result.pixels.width, c.width);
    ASSERT_EQ(result.pixels.height, c.height);

    // Masks count only with compression 3, where allForms() always supplies them; a plain file is
    // expected to use the defaults even if it carries others.
    const Masks masks = c.compression == 3 ? *c.masks : defaultMasks(c.bits);
    for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const uint32_t v = values[y][x];
            uint32_t expected;
            if (c.bits <= 8)
                expected = bmptest::paletteColour(v, form.palette);
            else if (c.bits == 24)
                expected = bmptest::opaque(v);
            else
                expected = bmptest::maskedColour(v, masks);
            ASSERT_EQ(bmp::opaque(result.pixels.row(y)[x]), expected) << "at " << x << "," << y << " value " << v;
        }
}

INSTANTIATE_TEST_SUITE_P(AllForms, ReaderForms, testing::ValuesIn(allForms()),
                         [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST(ReaderForms, MasksAfterTheInfoHeaderPrecedeTheColourTableEvenIfUnused)
{
    // A 32-bit bit-field file that also carries a (meaningless) colour table.
    BmpForm form;
    form.width = 2;
    form.bits = 32;
    form.compression = 3;
    form.coloursUsed = 2;
    form.palette = {0x123456, 0x654321};
    // The first pixel's bytes 01 02 03 04 make the little-endian value 0x04030201. These masks
    // pick 02, 03 and 04 from it, giving 0xFF020304. Taking the colour table for the masks, or for
    // pixels, would give other colours.
    form.masks = Masks{0xFF00, 0xFF0000, 0xFF000000};
    form.pixels = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    const std::vector<uint8_t> file = bmptest::build(form);
    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    ASSERT_EQ(result.status, bmp::Status::ok);
    EXPECT_EQ(bmp::opaque(result.pixels.row(0)[0]), 0xFF020304u);
    EXPECT_EQ(bmp::opaque(result.pixels.row(0)[1]), 0xFF060708u);
}

TEST(ReaderForms, AlphaBitFieldsReadFourMasksAndIgnoreAlpha)
{
    BmpForm form;
    form.width = 1;
    form.bits = 32;
    form.compression = 6;
    form.masks = Masks{0x000000FF, 0x0000FF00, 0x00FF0000};
    form.pixels = {0x11, 0x22, 0x33, 0x00};
    std::vector<uint8_t> file = bmptest::build(form);
    // The fourth mask (alpha) sits between the three and the pixels.
    file.insert(file.begin() + 14 + 40 + 12, {0x00, 0x00, 0x00, 0xFF});
    // Byte 10 starts the header's little-endian offset of the pixels. It must grow by the four
    // inserted bytes, from 66 to 70, or the alpha mask would be decoded as the pixel.
    file[10] += 4;
    bmp::MemorySource source(file.data(), file.size());
    const bmp::Result result = bmp::decode(source, bmp::Whole{});
    ASSERT_EQ(result.status, bmp::Status::ok);
    EXPECT_EQ(bmp::opaque(result.pixels.row(0)[0]), 0xFF112233u);
}

}  // namespace
