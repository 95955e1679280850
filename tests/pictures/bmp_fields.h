#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The header fields of a bitmap file as stored, read independently of the
// program's decoder so that tests can tell which form a file is in.
struct BmpFields {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;  // negative: rows stored from the top
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    uint32_t offBits = 0;
    uint32_t masks[3] = {0, 0, 0};
};

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

std::vector<uint8_t> readBytes(const std::string& path);
std::optional<BmpFields> readBmpFields(const std::vector<uint8_t>& file);
