/*
 * Draws one scene from formulas and encodes it as complete bitmap files in several pixel formats.
 * On a cache miss pictureFile calls build, which takes colours from sceneColour, lays the rows out
 * bottom up and has fileWith describe them to bmptest::build. The 8-bit forms reduce the colours
 * to palette indices first, and the RLE8 form compresses those same indices, so both hold the same
 * picture.
 */
#include "test_pictures.h"

#include <array>
#include <cmath>
#include <map>

#include "bmp_builder.h"

namespace readerbench {
namespace {

// A landscape-like scene: sky gradient, rolling hills, a sun, and a band of
// fine noise; smooth areas give long runs once reduced to 256 colours.
uint32_t sceneColour(int32_t x, int32_t y)
{
    const double fx = double(x) / kWidth, fy = double(y) / kHeight;
    // hill stays between 0.47 and 0.73, so the division by 1.0 - hill below is never by zero and
    // the gravel always lies on the hills.
    const double hill = 0.6 + 0.08 * std::sin(fx * 9.0) + 0.05 * std::sin(fx * 23.0 + 1.0);
    uint32_t r, g, b;
    // The factor 1.8 is close to (4000 / 3000) squared, which makes the sun round in pixels: about
    // 231 across and 232 down from its centre.
    if ((fx - 0.75) * (fx - 0.75) * 1.8 + (fy - 0.2) * (fy - 0.2) < 0.006) {
        r = 255, g = 220, b = 90;
    } else if (fy < hill) {
        r = uint32_t(90 + 80 * fy), g = uint32_t(150 + 70 * fy), b = uint32_t(250 - 30 * fy);
    } else {
        const double depth = (fy - hill) / (1.0 - hill);
        r = uint32_t(40 + 60 * depth), g = uint32_t(140 - 50 * depth), b = uint32_t(40 + 20 * depth);
    }
    if (fy > 0.9) {  // gravel: colour changes almost every pixel
        // The product wraps in 32 bits, and the shift keeps its top five bits, so noise is 0 to
        // 31.
        const uint32_t noise = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 27;
        r += noise, g += noise, b += noise;
    }
    return (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

// 3-3-2 levels of red, green and blue.
uint8_t paletteIndex(uint32_t rgb)
{
    // The sun's 255, 220, 90 gives levels 7, 6 and 1, so index 7 * 32 + 6 * 4 + 1 = 249.
    return uint8_t(((rgb >> 16 & 0xFF) >> 5) << 5 | ((rgb >> 8 & 0xFF) >> 5) << 2 | (rgb & 0xFF) >> 6);
}

std::vector<uint32_t> palette332()
{
    // Spreads each level back over 0 to 255, in the bit order paletteIndex packs: entry 249
    // becomes 255, 218, 85.
    std::vector<uint32_t> table;
    for (uint32_t i = 0; i < 256; ++i)
        table.push_back(((i >> 5) * 255 / 7) << 16 | ((i >> 2 & 7) * 255 / 7) << 8 | (i & 3) * 255 / 3);
    return table;
}

std::vector<uint8_t> fileWith(uint16_t bits, uint32_t compression, std::vector<uint8_t> pixels,
                              std::optional<std::array<uint32_t, 3>> masks = std::nullopt)
{
    bmptest::BmpForm form;
    form.width = kWidth;
    form.height = kHeight;
    form.bits = bits;
    form.compression = compression;
    form.masks = masks;
    if (bits <= 8) {
        form.palette = palette332();
        form.coloursUsed = 256;
    }
    form.pixels = std::move(pixels);
    return bmptest::build(form);
}

// Bottom row first, as bitmaps store rows.
std::vector<uint8_t> indexedRows()
{
    // Rows carry no padding, as 4000 one-byte indices already end on a four-byte boundary.
    // encodeRle8 relies on this when it steps by kWidth.
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(kWidth) * kHeight);
    for (int32_t y = kHeight - 1; y >= 0; --y)
        for (int32_t x = 0; x < kWidth; ++x)
            pixels.push_back(paletteIndex(sceneColour(x, y)));
    return pixels;
}

std::vector<uint8_t> encodeRle8(const std::vector<uint8_t>& indices)
{
    std::vector<uint8_t> out;
    for (int32_t row = 0; row < kHeight; ++row) {
        const uint8_t* p = indices.data() + size_t(row) * kWidth;
        int32_t x = 0;
        while (x < kWidth) {
            int32_t run = 1;
            while (x + run < kWidth && run < 255 && p[x + run] == p[x])
                ++run;
            if (run >= 3) {
                out.push_back(uint8_t(run));
                out.push_back(p[x]);
                x += run;
                continue;
            }
            // Collect pixels up to the next run of three as a literal string.
            int32_t end = x;
            // A run under three got here, so this takes at least one pixel and the outer loop
            // advances. For 5 5 7 9 9 9 it stops at the first 9, giving 0 3 5 5 7 0 and then 3 9.
            while (end < kWidth && end - x < 255 && !(end + 2 < kWidth && p[end] == p[end + 1] && p[end] == p[end + 2]))
                ++end;
            const int32_t n = end - x;
            // After a zero byte, counts 0, 1 and 2 are RLE8 escapes, so a literal needs at least
            // three pixels; shorter ones become runs of one.
            if (n < 3) {
                for (int32_t i = 0; i < n; ++i) {
                    out.push_back(1);
                    out.push_back(p[x + i]);
                }
            } else {
                out.push_back(0);
                out.push_back(uint8_t(n));
                out.insert(out.end(), p + x, p + end);
                // Literals are padded to an even number of bytes.
                if (n % 2)
                    out.push_back(0);
            }
            x = end;
        }
        out.push_back(0);
        // 0 0 ends a row, and 0 1 ends the bitmap after the last one.
        out.push_back(row + 1 == kHeight ? 1 : 0);
    }
    return out;
}

std::vector<uint8_t> build(Form form)
{
    switch (form) {
    case Form::paletted8:
        return fileWith(8, 0, indexedRows());
    case Form::rle8:
        return fileWith(8, 1, encodeRle8(indexedRows()));
    default:
        break;
    }
    const bool bytes3 = form == Form::bgr24;
    const bool swapped = form == Form::bitfields32Bgr;
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(kWidth) * kHeight * 4);
    for (int32_t y = kHeight - 1; y >= 0; --y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint32_t rgb = sceneColour(x, y);
            // Swapping exchanges red and blue: 0xFFDC5A is stored as 0x5ADCFF. The masks passed
            // below swap with it, so the decoded colours stay the same.
            const uint32_t stored = swapped ? (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16 : rgb;
            pixels.push_back(uint8_t(stored));
            pixels.push_back(uint8_t(stored >> 8));
            pixels.push_back(uint8_t(stored >> 16));
            if (!bytes3)
                pixels.push_back(0xFF);
        }
        // Pads each row to four bytes. The total size serves because the earlier rows already end
        // on such a boundary.
        while (pixels.size() % 4)
            pixels.push_back(0);
    }
    if (bytes3)
        return fileWith(24, 0, std::move(pixels));
    return fileWith(32, 3, std::move(pixels),
                    swapped ? std::array<uint32_t, 3>{0xFF, 0xFF00, 0xFF0000}
                            : std::array<uint32_t, 3>{0xFF0000, 0xFF00, 0xFF});
}

}  // namespace

std::string formName(Form form)
{
    switch (form) {
    case Form::bgr24:
        return "bgr24";
    case Form::bitfields32:
        return "bitfields32";
    case Form::bitfields32Bgr:
        return "bitfields32_bgr";
    case Form::paletted8:
        return "paletted8";
    case Form::rle8:
        return "rle8";
    }
    return "?";
}

const std::vector<uint8_t>& pictureFile(Form form)
{
    // Map nodes do not move on insertion, so references handed out earlier stay valid when another
    // form is built.
    static std::map<Form, std::vector<uint8_t>> files;
    auto it = files.find(form);
    if (it == files.end())
        it = files.emplace(form, build(form)).first;
    return it->second;
}

}  // namespace readerbench
