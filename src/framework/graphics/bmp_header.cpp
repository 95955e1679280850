/*
 * Checks the start of a bitmap file held in memory and fills a Header from it. readHeader goes
 * through the parts in file order (file header, info header, masks, colour table) and tests the
 * remaining size before reading each, so a short buffer gives read_error and an impossible field
 * not_valid. Fields are filled along the way, so the Header is complete only when ok is returned.
 */
#include "bmp_header.h"

#include <bit>

#include "bmp_bytes.h"

namespace bmp {
namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;

enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

bool knownInfoHeaderSize(uint32_t bytes)
{
    return bytes == 40 || bytes == 52 || bytes == 56 || bytes == 108 || bytes == 124;
}

bool contiguous(uint32_t mask)
{
    // Shifted down, a gapless mask is one less than a power of two: 0x07E0 becomes 0x3F, and 0x40
    // has a single bit. 0x0A becomes 5, and 6 has two. The sum is 64 bits wide so that 0xFFFFFFFF
    // + 1 does not wrap to 0.
    return mask == 0 || std::has_single_bit(uint64_t(mask >> std::countr_zero(mask)) + 1);
}

// Which encoding a bit depth and compression give, or false for a pair that
// no bitmap can have.
bool encodingFor(uint16_t bits, uint32_t compression, Encoding& encoding)
{
    switch (compression) {
    case kRgb:
        encoding = Encoding::rgb;
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
        encoding = Encoding::rle8;
        return bits == 8;
    case kRle4:
        encoding = Encoding::rle4;
        return bits == 4;
    case kBitFields:
    case kAlphaBitFields:
        encoding = Encoding::bitfields;
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

}  // namespace

Status readHeader(const uint8_t* data, size_t size, int64_t max_pixels, Header& header)
{
    if (size < kFileHeaderBytes)
        return Status::read_error;
    if (data[0] != 'B' || data[1] != 'M')
        return Status::not_valid;
    header.pixel_offset = le32(data + 10);

    if (size < kFileHeaderBytes + 4)
        return Status::read_error;
    const uint8_t* info = data + kFileHeaderBytes;
    const uint32_t info_bytes = le32(info);
    const bool core = info_bytes == kCoreHeaderBytes;
    if (!core && !knownInfoHeaderSize(info_bytes))
        return Status::not_valid;
    if (size - kFileHeaderBytes < info_bytes)
        return Status::read_error;

    int64_t width = 0;
    int64_t height = 0;
    uint16_t planes = 0;
    uint32_t compression = kRgb;
    uint32_t colours_used = 0;
    if (core) {
        width = le16(info + 4);
        height = le16(info + 6);
        planes = le16(info + 8);
        header.bits = le16(info + 10);
    } else {
        // Both are signed here, unlike the core header's 16-bit sizes; a negative height marks
        // rows stored top first.
        width = int32_t(le32(info + 4));
        height = int32_t(le32(info + 8));
        planes = le16(info + 12);
        header.bits = le16(info + 14);
        compression = le32(info + 16);
        colours_used = le32(info + 32);
    }
    // INT32_MIN is refused because its negation would not fit the 32-bit header.height.
    if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN)
        return Status::not_valid;
    if (!encodingFor(header.bits, compression, header.encoding))
        return Status::not_valid;
    if (core && (header.bits == 16 || header.bits == 32))
        return Status::not_valid;
    header.top_down = height < 0;
    if (height < 0)
        height = -height;

    // Masks follow a 40-byte header; the larger headers hold them inside.
    size_t position = kFileHeaderBytes + info_bytes;
    if (header.bits == 16)
        header.masks = {0x7C00u, 0x03E0u, 0x001Fu};
    else if (header.bits == 32)
        header.masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (header.encoding == Encoding::bitfields) {
        // Offset 40 is right in both cases: just past a 40-byte header, or inside a larger one.
        const uint8_t* masks = info + 40;
        if (info_bytes == 40) {
            // The fourth mask, alpha, must be present but is not read.
            const size_t mask_bytes = compression == kAlphaBitFields ? 16 : 12;
            if (size - position < mask_bytes)
                return Status::read_error;
            position += mask_bytes;
        }
        header.masks = {le32(masks), le32(masks + 4), le32(masks + 8)};
        for (uint32_t mask : header.masks)
            if (!contiguous(mask))
                return Status::not_valid;
    }

    // Pixels whose index lies beyond the stored entries come out black.
    header.palette.fill(kOpaqueBlack);
    if (header.bits <= 8) {
        const uint32_t capacity = uint32_t(1) << header.bits;
        // At 4 bits, a count of 0 or of 20 both mean 16 entries.
        const uint32_t entries = colours_used == 0 || colours_used > capacity ? capacity : colours_used;
        const size_t entry_bytes = core ? 3 : 4;
        // position never exceeds size after the checks above, so the subtraction cannot wrap.
        if ((size - position) / entry_bytes < entries)
            return Status::read_error;
        const uint8_t* table = data + position;
        for (uint32_t i = 0; i < entries; ++i, table += entry_bytes)
            header.palette[i] = kOpaqueBlack | (uint32_t(table[2]) << 16) | (uint32_t(table[1]) << 8) | table[0];
    }

    // Both factors are below 2^31, so the 64-bit product cannot overflow. Coming last, this check
    // reports too_large only for headers that are otherwise sound.
    if (width * height > max_pixels)
        return Status::too_large;
    header.width = int32_t(width);
    header.height = int32_t(height);
    return Status::ok;
}

}  // namespace bmp
