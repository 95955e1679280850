// Uncompressed and bit-field pixel rows.
#include <algorithm>
#include <bit>

#include "bmp_bytes.h"
#include "bmp_pixels.h"

namespace bmp {
namespace {

// Runs `convert(src, dst, n)` for every row, with n the number of pixels
// whose bytes are all inside the data; the rest of the row is made black.
template <typename Convert>
void forEachRow(const Header& header, const uint8_t* data, size_t size, Pixmap& out, Convert convert)
{
    // Rows are padded to 4 bytes in the file. Three pixels of 24 bits make 72 bits: 9 bytes of
    // pixels and a stride of 12. The product is taken in 64 bits so that a wide row cannot
    // overflow it.
    const uint64_t row_bits = uint64_t(header.width) * header.bits;
    const uint64_t row_bytes = (row_bits + 7) / 8;
    const uint64_t stride = (row_bits + 31) / 32 * 4;
    for (int32_t i = 0; i < header.height; ++i) {
        uint32_t* dst = out.row(header.top_down ? i : header.height - 1 - i);
        const uint64_t start = header.pixel_offset + uint64_t(i) * stride;
        int32_t count = 0;
        if (start < size) {
            const uint64_t available = size - start;
            // The test is against row_bytes, not stride, so a last row without its padding still
            // counts as whole. In a cut row only complete pixels count: 7 bytes at 24 bits give 56
            // / 24 = 2 pixels.
            count = available >= row_bytes ? header.width : int32_t(available * 8 / header.bits);
            if (count > 0)
                convert(data + start, dst, count);
        }
        // Blackens what the data did not reach, which is the whole row when it starts at or past
        // the end of the data.
        std::fill(dst + count, dst + header.width, kOpaqueBlack);
    }
}

// The lookups make no index check, so the palette must hold an entry for each value the bits can
// form: 2, 16 or 256.
void decodeIndexed(const Header& header, const uint8_t* data, size_t size, Pixmap& out)
{
    const uint32_t* palette = header.palette.data();
    switch (header.bits) {
    case 1:
        forEachRow(header, data, size, out, [palette](const uint8_t* s, uint32_t* d, int32_t n) {
            int32_t x = 0;
            for (; x + 8 <= n; x += 8, ++s) {
                const unsigned b = *s;
                d[x] = palette[b >> 7];
                d[x + 1] = palette[(b >> 6) & 1];
                d[x + 2] = palette[(b >> 5) & 1];
                d[x + 3] = palette[(b >> 4) & 1];
                d[x + 4] = palette[(b >> 3) & 1];
                d[x + 5] = palette[(b >> 2) & 1];
                d[x + 6] = palette[(b >> 1) & 1];
                d[x + 7] = palette[b & 1];
            }
            // The last one to seven pixels come from the top bits of the next byte. For n = 10 the
            // loop above takes 8, and bits 7 and 6 of the second byte give the rest. When n is a
            // multiple of 8, that byte is not read.
            for (int shift = 7; x < n; ++x, --shift)
                d[x] = palette[(*s >> shift) & 1];
        });
        break;
    case 4:
        forEachRow(header, data, size, out, [palette](const uint8_t* s, uint32_t* d, int32_t n) {
            int32_t x = 0;
            for (; x + 2 <= n; x += 2, ++s) {
                d[x] = palette[*s >> 4];
                d[x + 1] = palette[*s & 15];
            }
            // An odd last pixel sits in the high half of its byte.
            if (x < n)
                d[x] = palette[*s >> 4];
        });
        break;
    default:
        forEachRow(header, data, size, out, [palette](const uint8_t* s, uint32_t* d, int32_t n) {
            for (int32_t x = 0; x < n; ++x)
                d[x] = palette[s[x]];
        });
        break;
    }
}

void decodeBgr24(const Header& header, const uint8_t* data, size_t size, Pixmap& out)
{
    forEachRow(header, data, size, out, [](const uint8_t* s, uint32_t* d, int32_t n) {
        int32_t x = 0;
        // Four pixels from three little-endian words.
        for (; x + 4 <= n; x += 4, s += 12) {
            // The 12 bytes run B0 G0 R0 B1, G1 R1 B2 G2, R2 B3 G3 R3. Pixel 1, for example, takes
            // its blue from the top of w0 and its green and red from the bottom of w1. A
            // neighbour's byte that lands in the top 8 bits vanishes under the 0xFF set there.
            const uint32_t w0 = le32(s), w1 = le32(s + 4), w2 = le32(s + 8);
            d[x] = kOpaqueBlack | w0;
            d[x + 1] = kOpaqueBlack | (w0 >> 24) | (w1 << 8);
            d[x + 2] = kOpaqueBlack | (w1 >> 16) | (w2 << 16);
            d[x + 3] = kOpaqueBlack | (w2 >> 8);
        }
        // Up to three pixels are left. They are read by the byte because a 4-byte load would reach
        // one byte past the last pixel.
        for (; x < n; ++x, s += 3)
            d[x] = kOpaqueBlack | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
    });
}

// One colour channel of a masked pixel: bits [low, low + width) of the value.
struct Channel {
    int low = 0;
    int width = 0;
    // The mask 0x07E0 gives low 5 and width 6. An empty mask gets low 0, since countr_zero would
    // return 32, too far to shift a 32-bit value.
    explicit Channel(uint32_t mask) : low(mask == 0 ? 0 : std::countr_zero(mask)), width(std::popcount(mask)) {}
    // An absent channel reports 1 so that scale() does not divide by zero. The 64-bit shift keeps
    // width 32 defined. For 5 bits the maximum is 31, and scale(16) is (4080 + 15) / 31 = 132.
    uint32_t maximum() const { return width == 0 ? 1 : uint32_t((uint64_t(1) << width) - 1); }
    // The channel scaled to 0..255, rounded to the nearest.
    uint32_t scale(uint64_t value) const { return uint32_t((value * 255 + maximum() / 2) / maximum()); }
};

// Channels of at most 8 bits: each goes through a table of its scaled values,
// already moved to its place in 0xFFRRGGBB.
struct NarrowMasks {
    int shift[3];
    uint32_t field[3];
    uint32_t table[3][256];

    explicit NarrowMasks(const Header& header)
    {
        for (int c = 0; c < 3; ++c) {
            const Channel channel(header.masks[c]);
            shift[c] = channel.low;
            // Zero for an absent channel makes convert() pick entry 0, which adds nothing to the
            // colour. At most 8 bits per channel keeps the index below 256.
            field[c] = channel.width == 0 ? 0 : channel.maximum();
            for (uint32_t v = 0; v < 256; ++v)
                table[c][v] = (v <= field[c] ? channel.scale(v) : 0) << (16 - 8 * c);
        }
    }
    uint32_t convert(uint32_t v) const
    {
        return kOpaqueBlack | table[0][(v >> shift[0]) & field[0]] | table[1][(v >> shift[1]) & field[1]] |
               table[2][(v >> shift[2]) & field[2]];
    }
};

// Channels of any width up to 32 bits.
struct WideMasks {
    // Must stay declared before channel, which the constructor builds from it: members are
    // initialised in declaration order.
    uint32_t mask[3];
    Channel channel[3];

    explicit WideMasks(const Header& header)
        : mask{header.masks[0], header.masks[1], header.masks[2]},
          channel{Channel(mask[0]), Channel(mask[1]), Channel(mask[2])}
    {
    }
    uint32_t convert(uint32_t v) const
    {
        uint32_t rgb = kOpaqueBlack;
        // Red, green and blue move to bits 16, 8 and 0. Masking before the shift drops the bits of
        // the other channels.
        for (int c = 0; c < 3; ++c)
            rgb |= channel[c].scale((v & mask[c]) >> channel[c].low) << (16 - 8 * c);
        return rgb;
    }
};

template <int Bytes, typename Masks>
void decodeMaskedWith(const Header& header, const uint8_t* data, size_t size, Pixmap& out)
{
    // Built once per image, so the cost of filling the tables is not paid for each row.
    const Masks masks(header);
    forEachRow(header, data, size, out, [&masks](const uint8_t* s, uint32_t* d, int32_t n) {
        for (int32_t x = 0; x < n; ++x, s += Bytes)
            d[x] = masks.convert(Bytes == 2 ? le16(s) : le32(s));
    });
}

void decodeMasked(const Header& header, const uint8_t* data, size_t size, Pixmap& out)
{
    // With these masks the word already has the output layout, and only its top byte has to be
    // forced to 0xFF.
    const bool plain_rgb = header.masks[0] == 0x00FF0000u && header.masks[1] == 0x0000FF00u &&
                           header.masks[2] == 0x000000FFu;
    if (header.bits == 32 && plain_rgb) {
        forEachRow(header, data, size, out, [](const uint8_t* s, uint32_t* d, int32_t n) {
            for (int32_t x = 0; x < n; ++x, s += 4)
                d[x] = kOpaqueBlack | le32(s);
        });
        return;
    }
    // One mask wider than 8 bits sends all channels to WideMasks, as the tables have only 256
    // entries.
    bool narrow = true;
    for (uint32_t mask : header.masks)
        narrow = narrow && std::popcount(mask) <= 8;
    if (header.bits == 16)
        narrow ? decodeMaskedWith<2, NarrowMasks>(header, data, size, out)
               : decodeMaskedWith<2, WideMasks>(header, data, size, out);
    else
        narrow ? decodeMaskedWith<4, NarrowMasks>(header, data, size, out)
               : decodeMaskedWith<4, WideMasks>(header, data, size, out);
}

}  // namespace

void decodeUncompressed(const Header& header, const uint8_t* data, size_t size, Pixmap& out)
{
    switch (header.bits) {
    case 1:
    case 4:
    case 8:
        decodeIndexed(header, data, size, out);
        break;
    case 24:
        decodeBgr24(header, data, size, out);
        break;
    // Meant for 16 and 32 bits: decodeMasked reads two bytes per pixel for 16 and four for any
    // other depth.
    default:
        decodeMasked(header, data, size, out);
        break;
    }
}

}  // namespace bmp
