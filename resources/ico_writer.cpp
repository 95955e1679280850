#include "ico_writer.h"

#include <stdexcept>

#include "byte_writer.h"

std::vector<uint8_t> encodeIco4(const IndexedImage& image, const std::vector<bool>& transparent)
{
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || w > 256 || h > 256 || image.palette.size() > 16 ||
        transparent.size() != size_t(w) * size_t(h))
        throw std::invalid_argument("icon image");
    const size_t colourRow = (size_t(w) * 4 + 31) / 32 * 4, maskRow = (size_t(w) + 31) / 32 * 4;
    const uint32_t imageBytes = uint32_t(40 + 16 * 4 + (colourRow + maskRow) * size_t(h));

    ByteWriter out;
    out.le16(0);  // reserved
    out.le16(1);  // icon
    out.le16(1);  // one image
    out.u8(uint32_t(w & 0xFF));
    out.u8(uint32_t(h & 0xFF));
    out.u8(16);  // colours
    out.u8(0);
    out.le16(1);  // planes
    out.le16(4);  // bits per pixel
    out.le32(imageBytes);
    out.le32(6 + 16);

    // The image is a bitmap without file header, twice as high: colours, then mask.
    out.le32(40);
    out.le32(uint32_t(w));
    out.le32(uint32_t(2 * h));
    out.le16(1);
    out.le16(4);
    out.le32(0);
    out.le32(uint32_t((colourRow + maskRow) * size_t(h)));
    out.le32(0);
    out.le32(0);
    out.le32(16);
    out.le32(0);
    for (size_t i = 0; i < 16; ++i) {
        const uint32_t c = i < image.palette.size() ? image.palette[i] : 0;
        out.u8(c & 0xFF);
        out.u8((c >> 8) & 0xFF);
        out.u8((c >> 16) & 0xFF);
        out.u8(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(colourRow, 0);
        for (int x = 0; x < w; ++x)
            row[size_t(x) / 2] |= uint8_t(image.at(x, y) << (x % 2 ? 0 : 4));
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int x = 0; x < w; ++x)
            if (transparent[size_t(y) * size_t(w) + size_t(x)])
                row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.append(row);
    }
    return std::move(out.bytes());
}
