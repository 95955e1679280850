/*
 * Builds a Windows icon file in memory in two stages. Each image first becomes an IcoImage, whose
 * bitmap holds the header, the colour rows and then the one-bit mask, rows running bottom to top.
 * encodeIco then writes a directory of sizes and offsets and appends the bitmaps unchanged. Wrong
 * sizes or counts throw std::invalid_argument before anything is written.
 */
#include "ico_writer.h"

#include <stdexcept>

#include "byte_writer.h"

namespace {

// Rounds a row up to whole 32-bit words, as bitmap rows need: 22 pixels at one bit make (22 + 31)
// / 32 = 1 word, so 4 bytes.
size_t rowBytes(int width, int bits)
{
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

// The signs are tested before the product, since a negative int would turn into a huge size_t. The
// limit of 256 comes from the directory, which has one byte for each side.
void checkSize(int width, int height, size_t pixels)
{
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || pixels != size_t(width) * size_t(height))
        throw std::invalid_argument("icon image");
}

// The bitmap's header and colour table; its height counts the mask's rows too.
ByteWriter header(int width, int height, int bits, const std::vector<uint32_t>& palette)
{
    ByteWriter out;
    out.le32(40);
    out.le32(uint32_t(width));
    out.le32(uint32_t(2 * height));
    out.le16(1);
    out.le16(uint32_t(bits));
    out.le32(0);
    // Colour rows and mask rows together: 32 x 32 at 4 bits gives (16 + 4) * 32 = 640 bytes.
    out.le32(uint32_t((rowBytes(width, bits) + rowBytes(width, 1)) * size_t(height)));
    out.le32(0);
    out.le32(0);
    out.le32(uint32_t(palette.size()));
    out.le32(0);
    for (const uint32_t c : palette) {
        out.u8(c & 0xFF);
        out.u8((c >> 8) & 0xFF);
        out.u8((c >> 16) & 0xFF);
        out.u8(0);
    }
    return out;
}

// Bottom row first, as a bitmap stores them.
void appendMask(ByteWriter& out, int width, int height, const std::vector<bool>& transparent)
{
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes(width, 1), 0);
        // The leftmost pixel is the highest bit of its byte, so x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < width; ++x)
            if (transparent[size_t(y) * size_t(width) + size_t(x)])
                row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.append(row);
    }
}

}  // namespace

IcoImage icoImage4(const IndexedImage& image, const std::vector<bool>& transparent)
{
    const int w = image.width, h = image.height;
    checkSize(w, h, transparent.size());
    if (image.palette.size() > 16 || image.indices.size() != transparent.size())
        throw std::invalid_argument("icon image");
    std::vector<uint32_t> palette = image.palette;
    // A shorter palette is filled up with black, because the directory entry states 16 colours for
    // every 4-bit image.
    palette.resize(16, 0);
    ByteWriter out = header(w, h, 4, palette);
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes(w, 4), 0);
        // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both go to byte
        // 2.
        for (int x = 0; x < w; ++x)
            row[size_t(x) / 2] |= uint8_t(image.at(x, y) << (x % 2 ? 0 : 4));
        out.append(row);
    }
    appendMask(out, w, h, transparent);
    return {w, h, 4, std::move(out.bytes())};
}

IcoImage icoImage32(int width, int height, const std::vector<uint32_t>& pixels)
{
    checkSize(width, height, pixels.size());
    ByteWriter out = header(width, height, 32, {});
    std::vector<bool> transparent(pixels.size());
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            out.le32(pixels[i]);
            // An alpha of 0x7F is masked out, 0x80 is kept.
            transparent[i] = (pixels[i] >> 24) < 0x80;
        }
    appendMask(out, width, height, transparent);
    return {width, height, 32, std::move(out.bytes())};
}

std::vector<uint8_t> encodeIco(const std::vector<IcoImage>& images)
{
    if (images.empty() || images.size() > 0xFFFF)
        throw std::invalid_argument("icon file");
    ByteWriter out;
    out.le16(0);  // reserved
    out.le16(1);  // icon
    out.le16(uint32_t(images.size()));
    // Bitmaps start after the 6-byte file header and one 16-byte entry for each image; with six
    // images the first lies at 102.
    size_t offset = 6 + 16 * images.size();
    for (const IcoImage& image : images) {
        out.u8(uint32_t(image.width & 0xFF));  // 256 is written as 0
        out.u8(uint32_t(image.height & 0xFF));
        out.u8(image.bits == 4 ? 16 : 0);  // colours in the table, 0 for none
        out.u8(0);
        out.le16(1);  // planes
        out.le16(uint32_t(image.bits));
        out.le32(uint32_t(image.bitmap.size()));
        out.le32(uint32_t(offset));
        offset += image.bitmap.size();
    }
    // The order must match the directory loop, whose offsets were summed up in it.
    for (const IcoImage& image : images)
        out.append(image.bitmap);
    return std::move(out.bytes());
}
