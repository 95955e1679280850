#pragma once
#include <cstdint>
#include <vector>

#include "zorvan_00.h"

// The pixels every cell of the board shows now, cell 1 first, each row by
// row (none for a cell without a picture): for comparing before and after.
inline std::vector<std::vector<uint32_t>> cellPixels(const TForm1& form)
{
    std::vector<std::vector<uint32_t>> all;
    for (int32_t n = 1; n <= 16; ++n) {
        std::vector<uint32_t> pixels;
        if (const TBitmap* bitmap = form.cell(n).Picture().Graphic())
            for (int32_t y = 0; y < bitmap->Height(); ++y)
                for (int32_t x = 0; x < bitmap->Width(); ++x)
                    pixels.push_back(bitmap->Pixel(x, y));
        all.push_back(std::move(pixels));
    }
    return all;
}
