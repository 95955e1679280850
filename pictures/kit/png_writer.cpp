/*
 * Builds a PNG in memory without compressing it. encodeRgba lays out the rows, storedZlib wraps
 * them in stored deflate blocks, and chunk frames each part. Two checksums are needed: adler32
 * covers the raw rows inside the zlib stream, crc32 each chunk around it.
 */
#include "png_writer.h"

#include <algorithm>
#include <stdexcept>

#include "byte_writer.h"

namespace pngwrite {

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc)
{
    // Inverting here and again on return lets a caller pass an earlier result as crc to continue
    // over further data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction yields all ones or zero from the low bit, so the polynomial is applied
        // without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t adler32(const uint8_t* data, size_t size)
{
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

namespace {

void chunk(ByteWriter& out, const char* type, const std::vector<uint8_t>& body)
{
    // The length counts the body alone, whereas the CRC also covers the four type letters.
    out.be32(uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.append(typed);
    out.be32(crc32(typed.data(), typed.size()));
}

std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw)
{
    ByteWriter z;
    z.u8(0x78);
    z.u8(0x01);
    size_t at = 0;
    // Runs once even for empty input, since the stream needs a final block. 70000 bytes give
    // blocks of 65535 and 4465, with only the second marked last.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.u8(last ? 1 : 0);
        z.le16(uint32_t(n));
        // The format wants the length repeated as its complement: 4465 is 0x1171, followed by
        // 0xEE8E.
        z.le16(uint32_t(~n & 0xFFFF));
        z.bytes().insert(z.bytes().end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    z.be32(adler32(raw.data(), raw.size()));
    return std::move(z.bytes());
}

}  // namespace

std::vector<uint8_t> encodeRgba(int width, int height, const std::vector<uint32_t>& pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        throw std::invalid_argument("image size");
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            // The words are 0xAARRGGBB, so alpha moves from the top byte to the end of the pixel.
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
            raw.push_back(uint8_t(p >> 24));
        }
    }
    ByteWriter out;
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.append(std::vector<uint8_t>(signature, signature + 8));
    ByteWriter header;
    header.be32(uint32_t(width));
    header.be32(uint32_t(height));
    header.u8(8);  // bit depth
    header.u8(6);  // colour type: RGBA
    header.u8(0);
    header.u8(0);
    header.u8(0);
    chunk(out, "IHDR", header.bytes());
    chunk(out, "IDAT", storedZlib(raw));
    chunk(out, "IEND", {});
    return std::move(out.bytes());
}

}  // namespace pngwrite
