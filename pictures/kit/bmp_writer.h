#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

// Encoder for the Windows bitmap forms the program ships its pictures in.
namespace bmpwrite {

enum class Header {
    core,  // 12-byte OS/2 header, three-byte palette entries
    info,  // 40-byte Windows header
    v5,    // 124-byte Windows header with colour space (sRGB)
};

enum class Encoding {
    plain,      // uncompressed rows padded to four bytes
    rle,        // run-length: RLE8 for 8 bits, RLE4 for 4 bits
    bitfields,  // 16 bits as 5-6-5 or 32 bits as 8-8-8, with explicit masks
};

struct Form {
    Header header = Header::info;
    int bits = 24;
    Encoding encoding = Encoding::plain;
    bool topDown = false;  // rows stored from the top (negative height)
};

// Direct colour: 16, 24 or 32 bits. 16 bits are 5-6-5 with an ordered dither.
std::vector<uint8_t> encode(const Image& image, const Form& form);
// Paletted: 1, 4 or 8 bits; the palette may be shorter than 2^bits.
std::vector<uint8_t> encode(const IndexedImage& image, const Form& form);

// The run-length coded pixel data alone, rows bottom to top, ending with the
// end-of-bitmap mark.
std::vector<uint8_t> rle8(const IndexedImage& image);
std::vector<uint8_t> rle4(const IndexedImage& image);

}  // namespace bmpwrite
