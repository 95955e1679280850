#pragma once
#include <cstddef>
#include <cstdint>

#include "bmp_header.h"
#include "pixmap.h"

// Pixel decoders. Each writes every pixel of `out` (already allocated to the
// header's size) exactly once; pixels the data does not reach are black.
namespace bmp {

void decodeUncompressed(const Header& header, const uint8_t* data, size_t size, Pixmap& out);
void decodeRunLength(const Header& header, const uint8_t* data, size_t size, Pixmap& out);

}  // namespace bmp
