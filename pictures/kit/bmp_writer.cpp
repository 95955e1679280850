/*
 * Turns pictures into complete BMP files in memory. Each encode overload checks the form, fills a
 * Layout and packs the pixels, then hands both to assemble, which writes headers, masks, palette
 * and pixel data in file order. Uncompressed rows are picked through sourceRow, so bottom-up and
 * top-down forms share one loop, whereas the run-length coders go from the bottom row to the top.
 * An unsupported combination throws std::invalid_argument.
 */
#include "bmp_writer.h"

#include <stdexcept>

#include "byte_writer.h"

namespace bmpwrite {
namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes.
size_t stride(int width, int bits)
{
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

// What assemble must know beyond the form. The defaults describe plain direct colour with neither
// masks nor palette.
struct Layout {
    uint32_t compression = kRgb;
    uint32_t masks[3] = {0, 0, 0};
    bool hasMasks = false;
    size_t paletteEntries = 0;  // entries written
    uint32_t colorsUsed = 0;    // biClrUsed
};

uint32_t headerSize(Header h)
{
    return h == Header::core ? 12 : h == Header::info ? 40 : 124;
}

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::invalid_argument(what);
}

// pixelData is appended as it stands, so the caller must already have ordered, padded or coded the
// rows as form and layout say.
std::vector<uint8_t> assemble(int width, int height, const Form& form, const Layout& layout,
                              const std::vector<uint32_t>& palette, const std::vector<uint8_t>& pixelData)
{
    check(width > 0 && height > 0, "empty image");
    // The 12-byte header stores 16-bit sizes and has no compression field, so it could not express
    // anything else.
    if (form.header == Header::core)
        check(!form.topDown && layout.compression == kRgb && width < 65536 && height < 32768,
              "the OS/2 header holds only plain bottom-up images");
    check(!form.topDown || layout.compression == kRgb || layout.compression == kBitfields,
          "run-length data is always bottom-up");

    const uint32_t entrySize = form.header == Header::core ? 3 : 4;
    // The 40-byte header has no mask fields, so the masks follow it as 12 extra bytes; the
    // 124-byte header carries them inside and must not repeat them.
    const bool masksAfterHeader = layout.hasMasks && form.header == Header::info;
    // An 8-bit image with the 40-byte header and 256 colours starts its pixels at 14 + 40 + 256 *
    // 4 = 1078.
    const uint32_t offBits = 14 + headerSize(form.header) + (masksAfterHeader ? 12 : 0) +
                             uint32_t(layout.paletteEntries) * entrySize;

    ByteWriter w;
    w.text("BM");
    w.le32(offBits + uint32_t(pixelData.size()));
    w.le16(0);
    w.le16(0);
    w.le32(offBits);

    if (form.header == Header::core) {
        w.le32(12);
        w.le16(uint32_t(width));
        w.le16(uint32_t(height));
        w.le16(1);
        w.le16(uint32_t(form.bits));
    } else {
        w.le32(headerSize(form.header));
        w.le32(uint32_t(width));
        // A negative height marks rows stored from the top: -2 is written as 0xFFFFFFFE.
        w.le32(form.topDown ? uint32_t(-height) : uint32_t(height));
        w.le16(1);
        w.le16(uint32_t(form.bits));
        w.le32(layout.compression);
        w.le32(uint32_t(pixelData.size()));
        w.le32(kPixelsPerMetre);
        w.le32(kPixelsPerMetre);
        w.le32(layout.colorsUsed);
        w.le32(0);  // all colours important
        if (form.header == Header::v5) {
            // Masks are meaningful only with bit fields; some readers look at
            // them anyway, so give the standard ones for 32 bits.
            uint32_t r = layout.masks[0], g = layout.masks[1], b = layout.masks[2];
            if (!layout.hasMasks && form.bits == 32)
                r = 0xFF0000, g = 0xFF00, b = 0xFF;
            w.le32(r);
            w.le32(g);
            w.le32(b);
            w.le32(0);           // alpha mask
            w.le32(0x73524742);  // 'sRGB'
            for (int i = 0; i < 9 + 3; ++i)
                w.le32(0);  // endpoints and gamma, unused with sRGB
            w.le32(4);      // LCS_GM_IMAGES
            w.le32(0);      // profile data
            w.le32(0);      // profile size
            w.le32(0);      // reserved
        }
    }
    if (masksAfterHeader)
        for (uint32_t m : layout.masks)
            w.le32(m);
    for (size_t i = 0; i < layout.paletteEntries; ++i) {
        // Only the OS/2 table can be longer than the palette: with 4 bits and 10 colours, entries
        // 10 to 15 are filled with black.
        const uint32_t c = i < palette.size() ? palette[i] : 0;
        // The colour is 0x00RRGGBB, so taking the low byte first gives the blue, green, red order
        // of the file.
        w.u8(c & 0xFF);
        w.u8((c >> 8) & 0xFF);
        w.u8((c >> 16) & 0xFF);
        if (entrySize == 4)
            w.u8(0);
    }
    // Ties the offset worked out beforehand to the bytes really written; a field added on one side
    // only throws here instead of shifting the pixels.
    check(w.size() == offBits, "header size mismatch");
    w.append(pixelData);
    // bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.bytes());
}

// Row y of the image in file order.
int sourceRow(int fileRow, int height, bool topDown)
{
    // With height 10, file row 0 of a bottom-up image is picture row 9.
    return topDown ? fileRow : height - 1 - fileRow;
}

// 4x4 Bayer matrix, thresholds centred on zero, in units of one quantisation step.
float bayer(int x, int y)
{
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Entry 0 gives -0.46875 and entry 15 gives +0.46875, so the offsets average to zero and leave
    // the overall brightness alone. The & 3 repeats the matrix every four pixels.
    return (float(m[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

// Scales 0..255 to 0..levels - 1 and adds the dither before rounding. Channel 100 with 32 levels
// scales to 12.16, which becomes 12 without dither and 13 with a dither of 0.4.
uint32_t quantise(uint32_t channel, int levels, float dither)
{
    const float v = float(channel) / 255.0f * float(levels - 1) + dither;
    const int q = int(v + 0.5f);
    // The offsets from bayer stay below half a step, so black and white reach the end levels by
    // themselves; the clamp holds larger dithers in range.
    return uint32_t(q < 0 ? 0 : q > levels - 1 ? levels - 1 : q);
}

}  // namespace

std::vector<uint8_t> encode(const Image& image, const Form& form)
{
    check(form.bits == 16 || form.bits == 24 || form.bits == 32, "direct colour needs 16, 24 or 32 bits");
    check(form.encoding != Encoding::rle, "no run-length coding for direct colour");
    check(form.bits != 16 || form.encoding == Encoding::bitfields, "16 bits are written as 5-6-5 bit fields");
    Layout layout;
    if (form.encoding == Encoding::bitfields) {
        layout.compression = kBitfields;
        layout.hasMasks = true;
        if (form.bits == 16) {
            layout.masks[0] = 0xF800, layout.masks[1] = 0x07E0, layout.masks[2] = 0x001F;
        } else {
            layout.masks[0] = 0xFF0000, layout.masks[1] = 0x00FF00, layout.masks[2] = 0x0000FF;
        }
    }
    const size_t rowBytes = stride(image.width, form.bits);
    // The zero fill also supplies the padding at the row ends, which the loop does not touch.
    std::vector<uint8_t> data(rowBytes * size_t(image.height), 0);
    for (int fy = 0; fy < image.height; ++fy) {
        const int y = sourceRow(fy, image.height, form.topDown);
        uint8_t* out = data.data() + size_t(fy) * rowBytes;
        for (int x = 0; x < image.width; ++x) {
            const uint32_t c = image.at(x, y);
            const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (form.bits == 16) {
                // One offset serves all three channels. It depends on picture coordinates, not the
                // file row, so top-down and bottom-up files hold the same pixels.
                const float d = bayer(x, y);
                // The shifts must agree with the 5-6-5 masks set above; white gives 31, 63 and 31,
                // which is 0xFFFF.
                const uint32_t v = quantise(r, 32, d) << 11 | quantise(g, 64, d) << 5 | quantise(b, 32, d);
                out[2 * x] = uint8_t(v);
                out[2 * x + 1] = uint8_t(v >> 8);
            } else if (form.bits == 24) {
                out[3 * x] = uint8_t(b), out[3 * x + 1] = uint8_t(g), out[3 * x + 2] = uint8_t(r);
            } else {
                out[4 * x] = uint8_t(b), out[4 * x + 1] = uint8_t(g), out[4 * x + 2] = uint8_t(r);
                out[4 * x + 3] = 0;
            }
        }
    }
    return assemble(image.width, image.height, form, layout, {}, data);
}

std::vector<uint8_t> encode(const IndexedImage& image, const Form& form)
{
    check(form.bits == 1 || form.bits == 4 || form.bits == 8, "paletted images have 1, 4 or 8 bits");
    check(form.encoding != Encoding::bitfields, "no bit fields for paletted images");
    check(!image.palette.empty() && image.palette.size() <= (size_t(1) << form.bits), "palette size");
    // With the palette size already limited to 2^bits, this also keeps each index within its bit
    // field, so packing cannot spill into a neighbouring pixel.
    for (uint8_t i : image.indices)
        check(i < image.palette.size(), "index outside the palette");

    Layout layout;
    // The OS/2 header has no colour count: its table is always full.
    layout.paletteEntries = form.header == Header::core ? (size_t(1) << form.bits) : image.palette.size();
    layout.colorsUsed = form.header == Header::core ? 0 : uint32_t(image.palette.size());

    std::vector<uint8_t> data;
    if (form.encoding == Encoding::rle) {
        check(form.bits == 8 || form.bits == 4, "run-length coding needs 4 or 8 bits");
        layout.compression = form.bits == 8 ? kRle8 : kRle4;
        // form.topDown does not reach these coders; assemble rejects a top-down run-length form
        // afterwards.
        data = form.bits == 8 ? rle8(image) : rle4(image);
    } else {
        const size_t rowBytes = stride(image.width, form.bits);
        // The bytes must start at zero because pixels are OR-ed in, several to a byte for 1 and 4
        // bits.
        data.assign(rowBytes * size_t(image.height), 0);
        const int perByte = 8 / form.bits;
        for (int fy = 0; fy < image.height; ++fy) {
            const int y = sourceRow(fy, image.height, form.topDown);
            uint8_t* out = data.data() + size_t(fy) * rowBytes;
            for (int x = 0; x < image.width; ++x) {
                // The leftmost pixel takes the highest bits: with 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; with 1 bit, x = 0 shifts by 7.
                const int shift = 8 - form.bits * (x % perByte + 1);
                out[x / perByte] |= uint8_t(image.at(x, y) << shift);
            }
        }
    }
    return assemble(image.width, image.height, form, layout, image.palette, data);
}

namespace {

// Length of the run of equal pixels starting at i, at most limit.
int runLength(const uint8_t* row, int i, int width, int limit)
{
    // Pixel i counts itself, so the result is at least 1.
    int n = 1;
    while (i + n < width && n < limit && row[i + n] == row[i])
        ++n;
    return n;
}

// Literal stretch starting at i: up to the next run of three equal pixels.
int literalLength(const uint8_t* row, int i, int width)
{
    // A pair does not end the stretch: 1 2 2 3 3 3 gives 3. The limit of 255 is the most a count
    // byte holds. The caller comes here only when the run at i is shorter than two, so the result
    // is at least 1 and its loop advances.
    int j = i;
    while (j < width && j - i < 255) {
        if (j + 2 < width && row[j] == row[j + 1] && row[j] == row[j + 2])
            break;
        ++j;
    }
    return j - i;
}

// Walks each row from left to right and leaves the byte format to the two emitters, so 8 and 4
// bits share the same choice of runs and literals. An emitter must code exactly the number of
// pixels it is given, because the position moves on by that number.
template <typename EmitRun, typename EmitLiteral>
std::vector<uint8_t> runLengthCode(const IndexedImage& image, EmitRun emitRun, EmitLiteral emitLiteral)
{
    ByteWriter w;
    for (int fy = 0; fy < image.height; ++fy) {
        const uint8_t* row = image.indices.data() + size_t(image.height - 1 - fy) * size_t(image.width);
        int i = 0;
        while (i < image.width) {
            const int run = runLength(row, i, image.width, 255);
            // A pair at the current position is coded as a run, since it takes the same two bytes
            // as a single pixel.
            if (run >= 2) {
                emitRun(w, row, i, run);
                i += run;
                continue;
            }
            const int literal = literalLength(row, i, image.width);
            emitLiteral(w, row, i, literal);
            i += literal;
        }
        w.u8(0);
        // The last row gets 0 1 in place of its end-of-line mark, not in addition to it.
        w.u8(fy == image.height - 1 ? 1 : 0);  // end of line, or of bitmap
    }
    return std::move(w.bytes());
}

}  // namespace

std::vector<uint8_t> rle8(const IndexedImage& image)
{
    return runLengthCode(
        image,
        [](ByteWriter& w, const uint8_t* row, int i, int n) {
            w.u8(uint32_t(n));
            w.u8(row[i]);
        },
        [](ByteWriter& w, const uint8_t* row, int i, int n) {
            // After a zero byte, the values 0, 1 and 2 are control codes, so a literal count must
            // be at least 3. Shorter stretches become runs of one pixel.
            if (n < 3) {
                for (int k = 0; k < n; ++k) {
                    w.u8(1);
                    w.u8(row[i + k]);
                }
                return;
            }
            w.u8(0);
            w.u8(uint32_t(n));
            for (int k = 0; k < n; ++k)
                w.u8(row[i + k]);
            // Literal data is padded to an even length: 1 2 3 becomes 00 03 01 02 03 00.
            if (n & 1)
                w.u8(0);
        });
}

// Indices must be below 16, as encode checks beforehand; a larger one would spill out of its
// nibble.
std::vector<uint8_t> rle4(const IndexedImage& image)
{
    return runLengthCode(
        image,
        [](ByteWriter& w, const uint8_t* row, int i, int n) {
            w.u8(uint32_t(n));
            // A decoder alternates between the two nibbles, so a run of one colour needs the index
            // in both.
            w.u8(uint32_t(row[i] << 4 | row[i]));
        },
        [](ByteWriter& w, const uint8_t* row, int i, int n) {
            if (n < 3) {
                // One encoded run whose two nibbles alternate gives both pixels.
                w.u8(uint32_t(n));
                w.u8(uint32_t(row[i] << 4 | (n == 2 ? row[i + 1] : 0)));
                return;
            }
            w.u8(0);
            w.u8(uint32_t(n));
            // The count byte holds pixels, while the padding goes by bytes: 1 2 3 4 5 packs into
            // the three bytes 12 34 50, so the whole code is 00 05 12 34 50 00.
            const int bytes = (n + 1) / 2;
            for (int k = 0; k < bytes; ++k) {
                const uint32_t hi = row[i + 2 * k];
                const uint32_t lo = 2 * k + 1 < n ? row[i + 2 * k + 1] : 0;
                w.u8(hi << 4 | lo);
            }
            if (bytes & 1)
                w.u8(0);
        });
}

}  // namespace bmpwrite
