#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

// Palettes for the paletted pictures.
namespace quantize {

// A palette of at most `colours` entries chosen by median cut, weighted by
// how often each colour occurs.
std::vector<uint32_t> medianCut(const Image& image, int colours);

// Maps every pixel to its nearest palette entry; with dithering the error is
// spread Floyd-Steinberg fashion (scaled by `strength`, 0..1).
IndexedImage map(const Image& image, const std::vector<uint32_t>& palette, float ditherStrength);

}  // namespace quantize
