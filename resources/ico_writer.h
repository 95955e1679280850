#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

// One image of a Windows icon file: a bitmap without its file header, twice
// as high as the image, its colour rows followed by a one-bit mask whose set
// bits are transparent.
struct IcoImage {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<uint8_t> bitmap;
};

// 16 colours; `transparent` is true where the pixel is transparent.
IcoImage icoImage4(const IndexedImage& image, const std::vector<bool>& transparent);

// 0xAARRGGBB pixels, rows top to bottom, with their alpha; the mask marks
// the pixels less than half opaque, for readers that ignore the alpha.
IcoImage icoImage32(int width, int height, const std::vector<uint32_t>& pixels);

// The icon file holding the images in this order.
std::vector<uint8_t> encodeIco(const std::vector<IcoImage>& images);
