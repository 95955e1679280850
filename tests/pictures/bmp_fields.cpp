/*
 * Picks a bitmap's header fields out of the raw file bytes at fixed offsets, all through one
 * little-endian helper. The size checks come before the reads they cover, and bytes too short for
 * the header they claim give nullopt.
 */
#include "bmp_fields.h"

#include <fstream>
#include <iterator>

namespace {

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    // Goes from the highest byte down: the bytes 2C 01 give 0x01, then 0x012C = 300.
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + size_t(i)];
    return v;
}

}  // namespace

std::vector<uint8_t> readBytes(const std::string& path)
{
    // A file that can't be opened gives an empty vector, which readBmpFields turns into nullopt.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<BmpFields> readBmpFields(const std::vector<uint8_t>& b)
{
    // 26 is 14 + 12, the end of the shortest header.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    BmpFields f;
    f.offBits = le(b, 10, 4);
    f.headerSize = le(b, 14, 4);
    if (f.headerSize == 12) {
        f.width = int32_t(le(b, 18, 2));
        f.height = int32_t(le(b, 20, 2));
        f.bits = uint16_t(le(b, 24, 2));
        return f;
    }
    if (f.headerSize < 40 || b.size() < 14 + size_t(f.headerSize))
        return std::nullopt;
    f.width = int32_t(le(b, 18, 4));
    f.height = int32_t(le(b, 22, 4));
    f.bits = uint16_t(le(b, 28, 2));
    f.compression = le(b, 30, 4);
    f.colorsUsed = le(b, 46, 4);
    if (f.compression == kBiBitfields) {
        // The masks follow the first 40 header bytes: after the short header, inside the longer ones.
        constexpr size_t at = 54;
        if (b.size() < at + 12)
            return std::nullopt;
        for (int i = 0; i < 3; ++i)
            f.masks[i] = le(b, at + 4 * size_t(i), 4);
    }
    return f;
}
