/*
 * Finds the images inside an icon file and turns one at a time into colours plus an opacity for
 * each pixel. directory lists the images that pass its checks; read then unpacks one of those
 * entries and must be given the same data, as it has no size to check the offset against. Both
 * rely on layoutOf to derive the sizes of an image's parts from its header. read wraps the colour
 * part as a bitmap file for bmp::decode and works out the opacities itself.
 */
#include "framework/bmp/icon_file.h"

#include <algorithm>

#include "framework/bmp/bmp.h"
#include "framework/bmp/detail/bytes.h"
#include "framework/bmp/detail/header.h"

namespace ico {
namespace {

using bmp::le16;
using bmp::le32;

constexpr size_t kDirectoryBytes = 6, kEntryBytes = 16, kInfoBytes = 40, kFileHeaderBytes = 14;
constexpr int32_t kMaxSide = 256;

struct Span {
    size_t offset, length;
    // Ends are exclusive, so images that merely touch, such as 100 to 140 and 140 to 180, do not
    // overlap.
    bool overlaps(const Span& other) const
    {
        return offset < other.offset + other.length && other.offset < offset + length;
    }
};

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// How one image's bitmap, the `length` bytes at `dib`, lays out its parts;
// false when its header is not one of an icon's or the parts do not fit.
// The header's height counts the colour rows and the mask's.
struct Layout {
    int32_t width = 0, height = 0;
    uint32_t bits = 0;
    // table and colours are byte totals; maskRow is the bytes of a single row.
    size_t table = 0, colours = 0, maskRow = 0;
};

bool layoutOf(const uint8_t* dib, size_t length, Layout& layout)
{
    // Only the 40-byte header is accepted, so an entry holding another format, such as PNG, is
    // left out.
    if (length < kInfoBytes || le32(dib) != kInfoBytes)
        return false;
    const int32_t width = int32_t(le32(dib + 4)), doubled = int32_t(le32(dib + 8));
    const uint32_t bits = le16(dib + 14), compression = le32(dib + 16), used = le32(dib + 32);
    if (width <= 0 || width > kMaxSide || doubled <= 0 || doubled % 2 != 0 || doubled / 2 > kMaxSide)
        return false;
    // Icons keep their colours uncompressed, in one of these depths.
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return false;
    if (used > 256 || (bits <= 8 && used > (1u << bits)))
        return false;
    layout.width = width;
    layout.height = doubled / 2;
    layout.bits = bits;
    // A count of 0 means a full table at 8 bits or fewer: 16 entries, 64 bytes, at 4 bits. Deeper
    // images need no table, but one they declare still takes up room before the pixels.
    layout.table = size_t(bits <= 8 && used == 0 ? 1u << bits : used) * 4;
    layout.colours = size_t(bmp::rowBytes(width, bits)) * size_t(layout.height);
    layout.maskRow = size_t(bmp::rowBytes(width, 1));
    // A 32 x 32 image at 4 bits needs 40 + 64 + 512 + 128 = 744 bytes.
    return kInfoBytes + layout.table + layout.colours + layout.maskRow * size_t(layout.height) <= length;
}

}  // namespace

std::vector<Entry> directory(const uint8_t* data, size_t size)
{
    std::vector<Entry> entries;
    if (size < kDirectoryBytes || le16(data) != 0 || le16(data + 2) != 1)
        return entries;
    const size_t count = le16(data + 4);
    const size_t directoryEnd = kDirectoryBytes + kEntryBytes * count;
    if (directoryEnd > size)
        return entries;
    std::vector<Span> taken;
    for (size_t i = 0; i < std::min(count, kMaxImages); ++i) {
        const uint8_t* listed = data + kDirectoryBytes + kEntryBytes * i;
        // Only the position and length are taken from the entry; the image's size comes from its
        // own header.
        const Span span{le32(listed + 12), le32(listed + 8)};
        // Testing the offset first keeps size - span.offset from wrapping, and bounds the sums in
        // overlaps by size.
        if (span.offset < directoryEnd || span.offset > size || span.length > size - span.offset)
            continue;
        if (std::any_of(taken.begin(), taken.end(), [&span](const Span& t) { return span.overlaps(t); }))
            continue;
        Layout layout;
        if (!layoutOf(data + span.offset, span.length, layout))
            continue;
        // Only accepted images claim their bytes, so a rejected one does not shut out a later
        // entry.
        taken.push_back(span);
        entries.push_back({span.offset, span.length, layout.width, layout.height});
    }
    return entries;
}

bool read(const uint8_t* data, const Entry& entry, Image& image)
{
    const uint8_t* dib = data + entry.offset;
    Layout layout;
    if (!layoutOf(dib, entry.length, layout))
        return false;
    const int32_t width = layout.width, height = layout.height;
    const size_t table = layout.table, colours = layout.colours, maskRow = layout.maskRow;

    // The colour rows as a bitmap file of the image's own height.
    std::vector<uint8_t> file(kFileHeaderBytes + kInfoBytes + table + colours);
    file[0] = 'B';
    file[1] = 'M';
    put32(&file[2], uint32_t(file.size()));
    put32(&file[10], uint32_t(kFileHeaderBytes + kInfoBytes + table));
    // Copies header, colour table and colour rows, and stops short of the mask.
    std::copy(dib, dib + (file.size() - kFileHeaderBytes), file.begin() + kFileHeaderBytes);
    // The copied height still counts the mask's rows, so it is replaced by the image's own.
    put32(&file[kFileHeaderBytes + 8], uint32_t(height));
    put32(&file[kFileHeaderBytes + 20], uint32_t(colours));
    bmp::MemorySource source(file.data(), file.size());
    bmp::Result decoded = bmp::decode(source, bmp::Whole{});
    if (decoded.status != bmp::Status::ok || decoded.pixels.width != width || decoded.pixels.height != height)
        return false;

    // Rows are stored bottom first. A 32-bit image whose alpha is all zero
    // is one written for readers without alpha: its mask tells.
    const uint8_t* colourRows = dib + kInfoBytes + table;
    const uint8_t* mask = colourRows + colours;
    image.alpha.assign(size_t(width) * size_t(height), 0);
    bool ownAlpha = false;
    if (layout.bits == 32)
        for (size_t i = 3; i < colours && !ownAlpha; i += 4)
            ownAlpha = colourRows[i] != 0;
    for (int32_t y = 0; y < height; ++y) {
        const size_t stored = size_t(height - 1 - y);
        uint8_t* out = &image.alpha[size_t(y) * size_t(width)];
        const uint8_t* pixels = colourRows + stored * size_t(width) * 4;
        const uint8_t* maskBits = mask + stored * maskRow;
        for (int32_t x = 0; x < width; ++x) {
            // A set mask bit means transparent. Bits run from the top down: x = 10 tests 0x20 in
            // the row's second byte.
            if (ownAlpha)
                out[x] = pixels[size_t(x) * 4 + 3];
            else
                out[x] = maskBits[x / 8] & (0x80 >> (x % 8)) ? 0 : 255;
        }
    }
    // Every failure returns before alpha is assigned, so image is unchanged when read gives false.
    image.pixels = std::move(decoded.pixels);
    return true;
}

}  // namespace ico
