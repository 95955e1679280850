#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

// What the reader should make of a pixel value, worked out the plain way.
namespace bmptest {

inline uint32_t opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

// A masked channel scaled to 0..255 and rounded; a zero mask gives 0.
inline uint32_t scaledChannel(uint32_t value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const double field = double((value & mask) >> std::countr_zero(mask));
    const double maximum = std::ldexp(1.0, std::popcount(mask)) - 1.0;
    return uint32_t(std::lround(field * 255.0 / maximum));
}

inline uint32_t maskedColour(uint32_t value, const std::array<uint32_t, 3>& masks)
{
    return opaque(scaledChannel(value, masks[0]) << 16 | scaledChannel(value, masks[1]) << 8 |
                  scaledChannel(value, masks[2]));
}

// A palette index: its table entry, or black past the table.
inline uint32_t paletteColour(uint32_t index, const std::vector<uint32_t>& palette)
{
    return index < palette.size() ? opaque(palette[index]) : 0xFF000000u;
}

}  // namespace bmptest
