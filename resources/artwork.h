#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

// The artwork built into the program.
namespace artwork {

// 1024 x 768, 8 bits per pixel, a table of exactly 115 colours.
IndexedImage background();

// 36 x 18 in the 16 standard colours: the normal and the disabled cancel
// glyph side by side on olive, which is drawn transparent.
IndexedImage exitGlyph();

// The program icon at `size` pixels: 0xAARRGGBB, rows top to bottom. The
// sizes up to 32 pixels are drawn for their pixel grid.
std::vector<uint32_t> mainIcon(int size);

// The program icon as an SVG document, the design of the larger sizes.
std::string mainIconSvg();

// The 32 x 32 icon in the 16 standard colours, with its transparency mask
// (true where the pixel is transparent).
struct SixteenColourIcon {
    IndexedImage image;
    std::vector<bool> transparent;
};
SixteenColourIcon mainIcon16();

}  // namespace artwork
