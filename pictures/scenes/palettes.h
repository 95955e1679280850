#pragma once
#include <cstdint>
#include <vector>

// Designed palettes for the pictures drawn in few colours.
namespace palettes {

std::vector<uint32_t> harbour();    // 16 colours, the poster harbour
std::vector<uint32_t> moonlight();  // 2 colours: night blue and moonlight

}  // namespace palettes
