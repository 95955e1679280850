/*
 * Turns the stored rows of an uncompressed bitmap into 0xFFRRGGBB words for just the columns and
 * rows the caller keeps. decodeUncompressed walks the kept rows in file order and hands each to
 * the RowReader that makeRowReader picked by bit depth and masks. FormRowReader does the shared
 * work: it locates the row, cuts it into pieces that fit one view and stops where the data ends,
 * while a small pixel form, its template parameter, unpacks the bytes. The reader refers to the
 * header and source it was given, and the indexed forms point into the header's palette, so both
 * must outlive it.
 */
#include "framework/bmp/detail/rows.h"

#include <algorithm>
#include <bit>

#include "framework/bmp/detail/bytes.h"

namespace bmp {
namespace {

// A pixel form: at(s, k) is pixel k of the bytes at s; run(s, phase, d, n)
// writes n pixels starting `phase` pixels into the byte at s (phase is
// non-zero only below 8 bits).
struct Indexed1 {
    const uint32_t* palette;
    uint32_t at(const uint8_t* s, int64_t k) const { return palette[(s[k >> 3] >> (7 - (k & 7))) & 1]; }
    // Finishes the partly used first byte, then takes whole bytes, then the top bits of a last
    // one. With phase 3 and n 10, five pixels come from bits 4 to 0 of the first byte and five
    // from bits 7 to 3 of the next.
    void run(const uint8_t* s, int phase, uint32_t* d, int32_t n) const
    {
        int32_t x = 0;
        for (; x < n && phase > 0 && phase < 8; ++x, ++phase)
            d[x] = at(s, phase);
        // Phase reaches 8 only when the first byte is used up. If n runs out earlier, s stays put
        // and the loops below have nothing left to do.
        if (phase == 8)
            ++s;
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
        for (int shift = 7; x < n; ++x, --shift)
            d[x] = palette[(*s >> shift) & 1];
    }
};

struct Indexed4 {
    const uint32_t* palette;
    // The even pixel of a pair is the high nibble: k = 3 reads the low nibble of s[1].
    uint32_t at(const uint8_t* s, int64_t k) const { return palette[(s[k >> 1] >> ((k & 1) ? 0 : 4)) & 15]; }
    void run(const uint8_t* s, int phase, uint32_t* d, int32_t n) const
    {
        int32_t x = 0;
        if (phase == 1 && n > 0) {
            d[x++] = palette[*s++ & 15];
        }
        for (; x + 2 <= n; x += 2, ++s) {
            d[x] = palette[*s >> 4];
            d[x + 1] = palette[*s & 15];
        }
        if (x < n)
            d[x] = palette[*s >> 4];
    }
};

struct Indexed8 {
    const uint32_t* palette;
    uint32_t at(const uint8_t* s, int64_t k) const { return palette[s[k]]; }
    void run(const uint8_t* s, int, uint32_t* d, int32_t n) const
    {
        for (int32_t x = 0; x < n; ++x)
            d[x] = palette[s[x]];
    }
};

struct Bgr24 {
    uint32_t at(const uint8_t* s, int64_t k) const { return kOpaqueBlack | le24(s + 3 * k); }
    void run(const uint8_t* s, int, uint32_t* d, int32_t n) const
    {
        int32_t x = 0;
        // Four pixels from three little-endian words.
        for (; x + 4 <= n; x += 4, s += 12) {
            // The twelve bytes are B0 G0 R0 B1, G1 R1 B2 G2, R2 B3 G3 R3. Each shift brings one
            // pixel's blue to bit 0, and whatever neighbour's byte lands in the top eight bits is
            // covered by the 0xFF of kOpaqueBlack.
            const uint32_t w0 = le32(s), w1 = le32(s + 4), w2 = le32(s + 8);
            d[x] = kOpaqueBlack | w0;
            d[x + 1] = kOpaqueBlack | (w0 >> 24) | (w1 << 8);
            d[x + 2] = kOpaqueBlack | (w1 >> 16) | (w2 << 16);
            d[x + 3] = kOpaqueBlack | (w2 >> 8);
        }
        // At most three pixels are left; another 12-byte step would read past them.
        for (int64_t k = 0; x < n; ++x, ++k)
            d[x] = at(s, k);
    }
};

struct Plain32 {
    uint32_t at(const uint8_t* s, int64_t k) const { return kOpaqueBlack | le32(s + 4 * k); }
    void run(const uint8_t* s, int, uint32_t* d, int32_t n) const
    {
        for (int32_t x = 0; x < n; ++x, s += 4)
            d[x] = kOpaqueBlack | le32(s);
    }
};

// One colour channel of a masked pixel: bits [low, low + width) of the value.
struct Channel {
    int low = 0;
    int width = 0;
    // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined, hence low
    // 0. The bit count equals the width only for masks without gaps: 0x07E0 gives low 5, width 6.
    explicit Channel(uint32_t mask) : low(mask == 0 ? 0 : std::countr_zero(mask)), width(std::popcount(mask)) {}
    // The 64-bit shift lets width 32 yield 0xFFFFFFFF. An absent channel gives 1, so that scale
    // never divides by zero.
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
            // An absent channel gets 0 here, not maximum()'s 1, so convert looks up entry 0
            // whatever the pixel's low bit is.
            field[c] = channel.width == 0 ? 0 : channel.maximum();
            // Entry 16 of a 5-bit channel is (16 * 255 + 15) / 31 = 132. Entries above field[c]
            // stay 0 and are never looked up, because convert masks the index.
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
    // Must stay declared before channel, which is initialised from it: members are initialised in
    // declaration order.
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
        for (int c = 0; c < 3; ++c)
            rgb |= channel[c].scale((v & mask[c]) >> channel[c].low) << (16 - 8 * c);
        return rgb;
    }
};

// Pixels of 2 or 4 bytes start on a byte boundary, so run ignores the phase. Size and converter
// are template parameters, which keeps the choice between them out of the pixel loop.
template <int Bytes, typename Masks>
struct Masked {
    Masks masks;
    explicit Masked(const Header& header) : masks(header) {}
    uint32_t at(const uint8_t* s, int64_t k) const
    {
        s += Bytes * k;
        return masks.convert(Bytes == 2 ? le16(s) : le32(s));
    }
    void run(const uint8_t* s, int, uint32_t* d, int32_t n) const
    {
        for (int32_t x = 0; x < n; ++x, s += Bytes)
            d[x] = masks.convert(Bytes == 2 ? le16(s) : le32(s));
    }
};

template <typename Form>
class FormRowReader final : public RowReader {
public:
    // Eight pixels are held back for the phase and for rounding up to whole bytes. At 1 bit, a
    // phase of 7 plus a full piece makes 8 * kMaxViewBytes - 1 bits, which still fits one view.
    FormRowReader(const Header& header, Source& source, Form form)
        : header_(header),
          source_(source),
          form_(std::move(form)),
          piecePixels_(int64_t(kMaxViewBytes) * 8 / header.bits - 8)
    {
    }

    // Each round views the bytes from the piece's first column to its last and unpacks them, with
    // run for consecutive columns and at for scattered ones. The result counts an unbroken prefix,
    // since the first short piece ends the loop.
    int32_t read(int32_t row, const Axis& columns, int32_t from, int32_t count, uint32_t* out) override
    {
        const uint64_t start = header_.rowOffset(row);
        const unsigned bits = header_.bits;
        int32_t done = 0;
        while (done < count && start < source_.size()) {
            const int64_t c0 = columns.at(from + done);
            int32_t n = 0;
            if (columns.isRun()) {
                n = int32_t(std::min<int64_t>(count - done, piecePixels_));
            } else {
                int32_t begin = 0, end = 0;
                // Scattered columns: the piece takes those less than piecePixels_ picture columns
                // from c0, and none beyond the requested count.
                columns.within(c0, c0 + piecePixels_, begin, end);
                n = std::min(end, from + count) - (from + done);
            }
            const int64_t cEnd = columns.at(from + done + n - 1) + 1;
            // At 4 bits, picture columns 3 to 6 give byte0 = 12 / 8 = 1, phase = 1 and byteEnd =
            // 35 / 8 = 4: bytes 1 to 3, with the first pixel in the low nibble of byte 1.
            const uint64_t byte0 = uint64_t(c0) * bits / 8;
            const int phase = int(c0 * bits % 8 / bits);
            const uint64_t byteEnd = (uint64_t(cEnd) * bits + 7) / 8;
            Bytes bytes;
            if (!source_.view(start + byte0, size_t(byteEnd - byte0), bytes))
                return -1;
            // Only whole pixels count: 8 bytes at 24 bits hold two, and the cut third is dropped.
            // The lower bound of 0 covers a view with fewer pixels than the phase skips.
            const int64_t available = std::max<int64_t>(0, int64_t(bytes.size) * 8 / bits - phase);
            int32_t written = 0;
            if (columns.isRun()) {
                written = int32_t(std::min<int64_t>(n, available));
                form_.run(bytes.data, phase, out + done, written);
            } else {
                for (; written < n; ++written) {
                    // The view starts phase pixels before c0, so phase is added back for at but
                    // not for the comparison with available.
                    const int64_t k = columns.at(from + done + written) - c0;
                    if (k >= available)
                        break;
                    out[done + written] = form_.at(bytes.data, k + phase);
                }
            }
            done += written;
            if (written < n)
                break;  // the data ends inside this piece
        }
        return done;
    }

private:
    const Header& header_;
    Source& source_;
    const Form form_;
    const int64_t piecePixels_;  // a piece's bytes fit one view
};

template <typename Form>
std::unique_ptr<RowReader> reader(const Header& header, Source& source, Form form)
{
    return std::make_unique<FormRowReader<Form>>(header, source, std::move(form));
}

// Standard 32-bit masks need no scaling at all. Otherwise tables serve masks of up to 8 bits each,
// such as 5-6-5, and one wider channel, such as a 10-bit one, sends all of them through WideMasks.
std::unique_ptr<RowReader> maskedReader(const Header& header, Source& source)
{
    const bool plainRgb = header.masks[0] == 0x00FF0000u && header.masks[1] == 0x0000FF00u &&
                          header.masks[2] == 0x000000FFu;
    if (header.bits == 32 && plainRgb)
        return reader(header, source, Plain32{});
    bool narrow = true;
    for (uint32_t mask : header.masks)
        narrow = narrow && std::popcount(mask) <= 8;
    if (header.bits == 16)
        return narrow ? reader(header, source, Masked<2, NarrowMasks>(header))
                      : reader(header, source, Masked<2, WideMasks>(header));
    return narrow ? reader(header, source, Masked<4, NarrowMasks>(header))
                  : reader(header, source, Masked<4, WideMasks>(header));
}

}  // namespace

std::unique_ptr<RowReader> makeRowReader(const Header& header, Source& source)
{
    const uint32_t* palette = header.palette.data();
    switch (header.bits) {
    case 1:
        return reader(header, source, Indexed1{palette});
    case 4:
        return reader(header, source, Indexed4{palette});
    case 8:
        return reader(header, source, Indexed8{palette});
    case 24:
        return reader(header, source, Bgr24{});
    // Meant for 16 and 32 bits; maskedReader treats any depth but 16 as four bytes a pixel, so the
    // depth must have been checked before.
    default:
        return maskedReader(header, source);
    }
}

bool decodeUncompressed(const Header& header, Source& source, const Axis& columns, const Axis& rows, Pixmap& out)
{
    const std::unique_ptr<RowReader> rowReader = makeRowReader(header, source);
    // Where the kept rows are dense in the file, let it read ahead across them.
    const uint64_t first = std::min(header.rowOffset(rows.at(0)), header.rowOffset(rows.last()));
    const uint64_t end = std::max(header.rowOffset(rows.at(0)), header.rowOffset(rows.last())) + header.stride();
    // Each kept row counts the bytes from its first to its last kept column. For a full 24-bit row
    // of 100 columns (stride 300) that is 301, so keeping every second row passes the half-way
    // test below, and keeping every third of many rows does not.
    const uint64_t kept = uint64_t(rows.size()) * (uint64_t(columns.last() - columns.at(0) + 1) * header.bits / 8 + 1);
    if (kept * 2 >= end - first)
        source.expect(first, end);

    // Destination rows in the order of their place in the file, up to the
    // first that starts past the data: from there on all stay black.
    for (int32_t i = 0; i < rows.size(); ++i) {
        // Bottom-up files store the last picture row first, so y runs backwards there. The break
        // below relies on this order: file offsets only grow from one round to the next.
        const int32_t y = header.topDown ? i : rows.size() - 1 - i;
        if (header.rowOffset(rows.at(y)) >= source.size())
            break;
        // A short count is no failure: the pixels not written keep the zeroes of the fresh store.
        if (rowReader->read(rows.at(y), columns, 0, columns.size(), out.row(y)) < 0)
            return false;
    }
    return true;
}

}  // namespace bmp
