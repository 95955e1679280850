/*
 * Builds each palette as a new vector; moonlight's two values equal moonlit_tree.cpp's kNight and
 * kMoonlight.
 */
#include "palettes.h"

#include "harbour_colours.h"

namespace palettes {

std::vector<uint32_t> harbour()
{
    return std::vector<uint32_t>(std::begin(harbour_colours::kAll), std::end(harbour_colours::kAll));
}

std::vector<uint32_t> moonlight()
{
    return {0x18203A, 0xF3E8C4};
}

}  // namespace palettes
