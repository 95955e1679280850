/*
 * Defines the sixteen colours as 0xRRGGBB constants and maps between them and their palette
 * positions. A colour's place in palette() is its index in a 4-bit image, so the order there must
 * not change: red is 9.
 */
#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

// The sixteen standard colours of 4-bit Windows images, in their usual order.
namespace vga {

constexpr uint32_t kBlack = 0x000000, kMaroon = 0x800000, kGreen = 0x008000, kOlive = 0x808000;
constexpr uint32_t kNavy = 0x000080, kPurple = 0x800080, kTeal = 0x008080, kSilver = 0xC0C0C0;
constexpr uint32_t kGrey = 0x808080, kRed = 0xFF0000, kLime = 0x00FF00, kYellow = 0xFFFF00;
constexpr uint32_t kBlue = 0x0000FF, kFuchsia = 0xFF00FF, kAqua = 0x00FFFF, kWhite = 0xFFFFFF;

inline std::vector<uint32_t> palette()
{
    return {kBlack, kMaroon, kGreen, kOlive,  kNavy, kPurple,  kTeal, kSilver,
            kGrey,  kRed,    kLime,  kYellow, kBlue, kFuchsia, kAqua, kWhite};
}

// Finds exact matches only. An unknown colour gives 0, the same answer as black.
inline uint8_t index(uint32_t colour)
{
    const std::vector<uint32_t> p = palette();
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] == colour)
            return uint8_t(i);
    return 0;
}

}  // namespace vga
