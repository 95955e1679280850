#pragma once
#include "framework/bmp/detail/inside.h"

#include <cstdint>

// Little-endian fields of a bitmap file, whatever the byte order of the host.
namespace bmp {

inline uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// Three bytes stored blue, green, red (a colour-table entry, a 24-bit pixel)
// read this way give the colour 0xRRGGBB.
inline uint32_t le24(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

inline uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace bmp
