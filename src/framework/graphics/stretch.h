#pragma once
#include <cstdint>
#include <vector>

#include "framework/bmp/bmp.h"

// Nearest-neighbour stretching as the toolkit's raster painter does it when it
// draws a picture into a larger or smaller rectangle without smoothing: a
// 16.16 fixed-point step of source pixels per shown pixel, taken from the
// centre of the first shown pixel. A picture sampled with these indices and
// then drawn 1:1 shows exactly the pixels of the stretched drawing.
namespace stretch {

// For each of `shown` pixels, the index of the source pixel (0 to size - 1)
// it shows when `size` pixels are stretched over them. Non-decreasing; empty
// when either count is not positive.
std::vector<int32_t> sources(int32_t size, int32_t shown);

// The reader's sampling that stretches a width x height picture over
// shownWidth x shownHeight pixels: sources() along each axis.
bmp::Sampling sampling(int32_t width, int32_t height, int32_t shownWidth, int32_t shownHeight);

}  // namespace stretch
