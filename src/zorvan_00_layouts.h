#pragma once
#include <array>
#include <cstdint>

#include "framework/graphics/trect.h"

// The five starting layouts: for each, the picture square that cells 1 to 15
// show. Cell 16 is the gap and is not part of a layout.
constexpr int32_t kLayoutCount = 5;
constexpr std::array<std::array<int32_t, 15>, kLayoutCount> kLayouts{{
    {6, 10, 14, 4, 5, 2, 12, 7, 9, 13, 8, 3, 1, 15, 11},
    {5, 4, 11, 8, 9, 14, 10, 2, 1, 7, 3, 15, 13, 6, 12},
    {15, 7, 11, 8, 4, 5, 10, 3, 13, 6, 2, 14, 9, 1, 12},
    {4, 1, 10, 3, 13, 6, 15, 11, 7, 12, 9, 8, 14, 5, 2},
    {10, 15, 9, 3, 4, 12, 1, 11, 2, 8, 7, 14, 13, 5, 6},
}};

// Square s of a picture: 75 x 75 pixels in column (s - 1) mod 4 and row
// (s - 1) div 4 of its top-left 300 x 300.
constexpr TRect square(int32_t s)
{
    const int32_t c = (s - 1) % 4, r = (s - 1) / 4;
    return TRect{75 * c, 75 * r, 75 * c + 75, 75 * r + 75};
}

// The square that source is, 1 to 16; 0 when it is none of them.
constexpr int32_t squareof(const TRect& source)
{
    for (int32_t s = 1; s <= 16; ++s)
        if (square(s) == source)
            return s;
    return 0;
}
