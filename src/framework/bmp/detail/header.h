#pragma once
#include "framework/bmp/detail/inside.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/bmp/bmp_source.h"
#include "framework/bmp/status.h"

// The headers, masks and colour table of a bitmap file, checked and read into
// the form the pixel decoders need.
namespace bmp {

// Bytes of an uncompressed row of `width` pixels of `bits` bits each, padded
// to 32 bits.
constexpr uint64_t rowBytes(int64_t width, uint32_t bits)
{
    return (uint64_t(width) * bits + 31) / 32 * 4;
}

enum class Encoding { rgb, rle8, rle4, bitfields };

struct Header {
    int32_t width = 0;
    int32_t height = 0;  // always positive; topDown tells the row order
    bool topDown = false;
    uint16_t bits = 0;
    Encoding encoding = Encoding::rgb;
    // Red, green and blue masks of 16- and 32-bit pixels, each zero or one
    // contiguous run of bits.
    std::array<uint32_t, 3> masks{};
    // Colour table as 0xFFRRGGBB, black past the entries the file holds.
    std::array<uint32_t, 256> palette{};
    uint64_t pixelOffset = 0;  // may lie past the end of the file

    // Bytes of an uncompressed row, padded to 32 bits.
    uint64_t stride() const { return rowBytes(width, bits); }
    // Where picture row `row` (top row 0) of an uncompressed file starts.
    uint64_t rowOffset(int32_t row) const
    {
        return pixelOffset + uint64_t(topDown ? row : height - 1 - row) * stride();
    }
};

// Status::ok and a filled header, or the reason the file cannot be decoded.
// The caller has already handled a file of zero bytes.
Status readHeader(const uint8_t* data, size_t size, int64_t maxPixels, Header& header);

// The same with one read of at most kHeadBytes bytes from the source's start.
// Status::empty for a source of zero bytes.
Status readHeader(Source& source, int64_t maxPixels, Header& header);

}  // namespace bmp
