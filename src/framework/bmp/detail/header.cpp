#include "framework/bmp/detail/header.h"

#include <bit>

#include "framework/bmp/detail/bytes.h"
#include "framework/bmp/pixmap.h"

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

// The fields of the info header (or of the older core header) that the
// decoders depend on, as the file states them.
struct InfoHeader {
    uint32_t bytes = 0;
    bool core = false;
    int64_t width = 0;
    int64_t height = 0;  // negative for rows stored top down
    uint16_t planes = 0;
    uint16_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t coloursUsed = 0;
};

// The file header: the signature and where the pixels start.
Status readFileHeader(const uint8_t* data, size_t size, Header& header)
{
    if (size < kFileHeaderBytes)
        return Status::readError;
    if (data[0] != 'B' || data[1] != 'M')
        return Status::notValid;
    header.pixelOffset = le32(data + 10);
    return Status::ok;
}

// The info header's size and fields, which must all lie inside the file.
Status readInfoHeader(const uint8_t* data, size_t size, InfoHeader& info)
{
    if (size < kFileHeaderBytes + 4)
        return Status::readError;
    const uint8_t* fields = data + kFileHeaderBytes;
    info.bytes = le32(fields);
    info.core = info.bytes == kCoreHeaderBytes;
    if (!info.core && !knownInfoHeaderSize(info.bytes))
        return Status::notValid;
    if (size - kFileHeaderBytes < info.bytes)
        return Status::readError;
    if (info.core) {
        info.width = le16(fields + 4);
        info.height = le16(fields + 6);
        info.planes = le16(fields + 8);
        info.bits = le16(fields + 10);
    } else {
        info.width = int32_t(le32(fields + 4));
        info.height = int32_t(le32(fields + 8));
        info.planes = le16(fields + 12);
        info.bits = le16(fields + 14);
        info.compression = le32(fields + 16);
        info.coloursUsed = le32(fields + 32);
    }
    return Status::ok;
}

// The picture's size, row order, depth and encoding, when the info header
// describes a bitmap that can exist.
Status readForm(const InfoHeader& info, Header& header)
{
    header.bits = info.bits;
    if (info.planes != 1 || info.width <= 0 || info.height == 0 || info.height == INT32_MIN)
        return Status::notValid;
    if (!encodingFor(header.bits, info.compression, header.encoding))
        return Status::notValid;
    if (info.core && (header.bits == 16 || header.bits == 32))
        return Status::notValid;
    header.topDown = info.height < 0;
    return Status::ok;
}

// The colour masks of 16- and 32-bit pixels: the defaults, or those the file
// gives (after a 40-byte header, where `position` then moves past them; the
// larger headers hold them inside).
Status readMasks(const uint8_t* data, size_t size, const InfoHeader& info, size_t& position, Header& header)
{
    if (header.bits == 16)
        header.masks = {0x7C00u, 0x03E0u, 0x001Fu};
    else if (header.bits == 32)
        header.masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (header.encoding != Encoding::bitfields)
        return Status::ok;
    const uint8_t* masks = data + kFileHeaderBytes + 40;
    if (info.bytes == 40) {
        const size_t maskBytes = info.compression == kAlphaBitFields ? 16 : 12;
        if (size - position < maskBytes)
            return Status::readError;
        position += maskBytes;
    }
    header.masks = {le32(masks), le32(masks + 4), le32(masks + 8)};
    for (uint32_t mask : header.masks)
        if (!contiguous(mask))
            return Status::notValid;
    return Status::ok;
}

// The colour table of pictures of up to 8 bits, which starts at `position`:
// the entries the header says are used (all when it says none or too many),
// of three bytes after a core header and four after an info header.
Status readPalette(const uint8_t* data, size_t size, const InfoHeader& info, size_t position, Header& header)
{
    header.palette.fill(kOpaqueBlack);
    if (header.bits > 8)
        return Status::ok;
    const uint32_t capacity = uint32_t(1) << header.bits;
    const uint32_t entries = info.coloursUsed == 0 || info.coloursUsed > capacity ? capacity : info.coloursUsed;
    const size_t entryBytes = info.core ? 3 : 4;
    if ((size - position) / entryBytes < entries)
        return Status::readError;
    const uint8_t* table = data + position;
    for (uint32_t i = 0; i < entries; ++i, table += entryBytes)
        header.palette[i] = kOpaqueBlack | le24(table);
    return Status::ok;
}

}  // namespace

Status readHeader(const uint8_t* data, size_t size, int64_t maxPixels, Header& header)
{
    InfoHeader info;
    if (const Status status = readFileHeader(data, size, header); status != Status::ok)
        return status;
    if (const Status status = readInfoHeader(data, size, info); status != Status::ok)
        return status;
    if (const Status status = readForm(info, header); status != Status::ok)
        return status;
    size_t position = kFileHeaderBytes + info.bytes;
    if (const Status status = readMasks(data, size, info, position, header); status != Status::ok)
        return status;
    if (const Status status = readPalette(data, size, info, position, header); status != Status::ok)
        return status;

    const int64_t height = info.height < 0 ? -info.height : info.height;
    if (info.width * height > maxPixels)
        return Status::tooLarge;
    header.width = int32_t(info.width);
    header.height = int32_t(height);
    return Status::ok;
}

Status readHeader(Source& source, int64_t maxPixels, Header& header)
{
    Bytes head;
    if (!source.view(0, kHeadBytes, head))
        return Status::readError;
    if (head.size == 0)
        return Status::empty;
    return readHeader(head.data, head.size, maxPixels, header);
}

}  // namespace bmp
