#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A minimal PNG encoder: 8-bit RGBA, no filtering, deflate in stored blocks.
namespace pngwrite {

// pixels: 0xAARRGGBB, rows top to bottom.
std::vector<uint8_t> encodeRgba(int width, int height, const std::vector<uint32_t>& pixels);

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size);

}  // namespace pngwrite
