#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Byte-level writer of bitmap files for tests and benchmarks. It writes what it
// is told, also values no real writer would produce, so tests can build
// damaged and hostile files as easily as good ones.
namespace bmptest {

struct BmpForm {
    uint32_t headerBytes = 40;  // 12 for the OS/2 core header; 40, 52, 56, 108, 124
    int32_t width = 1;
    int32_t height = 1;  // negative for top-down rows (never in a core header)
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB, written as the colour table
    // Written after a 40-byte header, or into the larger headers.
    std::optional<std::array<uint32_t, 3>> masks;
    std::vector<uint8_t> pixels;          // raw pixel bytes
    std::optional<uint32_t> pixelOffset;  // default: right after the table
};

std::vector<uint8_t> build(const BmpForm& form);

// Rows of `values` (top row first, each a pixel value of `bits` bits) packed
// as the file stores them: padded to 32 bits, bottom row first unless topDown.
std::vector<uint8_t> packRows(const std::vector<std::vector<uint32_t>>& values, uint16_t bits, bool topDown);

}  // namespace bmptest
