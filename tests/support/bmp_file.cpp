/*
 * Small file helpers for the tests. writeBmp24 samples a colour function into rows, has them
 * packed and built into a bitmap, and hands the bytes to writeBytes; readBytes is the way back.
 */
#include "bmp_file.h"

#include <fstream>
#include <iterator>

#include "bmp_builder.h"

void writeBmp24(const std::string& path, int32_t width, int32_t height,
                const std::function<uint32_t(int32_t, int32_t)>& colour)
{
    std::vector<std::vector<uint32_t>> rows(size_t(height), std::vector<uint32_t>(size_t(width), 0));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            rows[size_t(y)][size_t(x)] = colour(x, y);
    bmptest::BmpForm form;
    form.width = width;
    form.height = height;
    // The false asks for bottom-up rows and must agree with the positive height, which declares
    // the same order; rows itself is filled top row first.
    form.pixels = bmptest::packRows(rows, 24, false);
    writeBytes(path, bmptest::build(form));
}

uint32_t coordinateColour(int32_t x, int32_t y, uint32_t salt)
{
    return (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) |
           ((uint32_t(x >> 8) & 0xF) | ((uint32_t(y >> 8) & 0x3) << 4) | ((salt & 0x3) << 6));
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open is at its end at once, so the result is an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are flushed before
    // the function returns.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
