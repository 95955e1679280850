#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

// A Windows icon file holding one 4-bit image with its transparency mask.
std::vector<uint8_t> encodeIco4(const IndexedImage& image, const std::vector<bool>& transparent);
