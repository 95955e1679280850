#pragma once
#include <cstdint>
#include <iterator>

// The sixteen colours of the harbour poster; it is drawn in these alone.
namespace harbour_colours {

constexpr uint32_t kSky = 0x8FCBEB, kPaleSky = 0xD6EEF8, kSea = 0x2F7FB5, kDeepSea = 0x1B4A7A;
constexpr uint32_t kWhite = 0xFBFBF6, kRed = 0xD2362C, kInk = 0x1C2230, kSand = 0xE9C98C;
constexpr uint32_t kRock = 0x6C6D78, kGreen = 0x58A24C, kDarkGreen = 0x2C6A3A, kYellow = 0xF6C443;
constexpr uint32_t kBrown = 0x8A5630, kOrange = 0xEC8534, kLightGrey = 0xB9BDC6, kNavy = 0x27335E;

constexpr uint32_t kAll[16] = {kSky,  kPaleSky, kSea,       kDeepSea, kWhite, kRed,    kInk,       kSand,
                               kRock, kGreen,   kDarkGreen, kYellow,  kBrown, kOrange, kLightGrey, kNavy};

}  // namespace harbour_colours
