/*
 * Writes big bitmaps at little memory cost. The sparse writer builds only the header, seeks over
 * the lower rows and streams the top ones; the run-length writer collects short runs and builds
 * the file in one go.
 */
#include "large_bmp.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "bmp_builder.h"
#include "bmp_file.h"

void writeSparseBmp24(const std::string& path, int32_t width, int32_t height, int32_t rows,
                      const std::function<uint32_t(int32_t, int32_t)>& colour)
{
    bmptest::BmpForm form;
    form.width = width;
    form.height = height;
    const std::vector<uint8_t> header = bmptest::build(form);
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) / 4 * 4 gives 16.
    const uint64_t stride = (uint64_t(width) * 3 + 3) / 4 * 4;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    // The top rows are the last in the file; everything before them is skipped.
    out.seekp(std::streamoff(header.size() + uint64_t(height - rows) * stride));
    std::vector<char> row(stride, 0);
    // rows must not exceed height. Counting down to 0 puts the top row last, and that final write
    // gives the file its full length, since seeking alone does not extend it.
    for (int32_t y = rows - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t rgb = colour(x, y);
            // Each pixel is stored blue, green, red, the low byte of 0xRRGGBB first.
            row[size_t(x) * 3] = char(rgb);
            row[size_t(x) * 3 + 1] = char(rgb >> 8);
            row[size_t(x) * 3 + 2] = char(rgb >> 16);
        }
        out.write(row.data(), std::streamsize(stride));
    }
}

void writeRle8Bmp(const std::string& path, int32_t width, int32_t height,
                  const std::function<uint8_t(int32_t, int32_t)>& index)
{
    bmptest::BmpForm form;
    form.width = width;
    form.height = height;
    form.bits = 8;
    form.compression = 1;
    for (uint32_t i = 0; i < 256; ++i)
        form.palette.push_back(i * 0x010101u);
    // Bottom row first, as the file stores it.
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; x += 255) {
            // A count byte holds at most 255, so a width of 600 becomes runs of 255, 255 and 90.
            // The count is never 0, which would start an escape code.
            form.pixels.push_back(uint8_t(std::min(255, width - x)));
            form.pixels.push_back(index(x, y));
        }
        form.pixels.push_back(0);
        form.pixels.push_back(0);  // end of line
    }
    form.pixels.push_back(0);
    form.pixels.push_back(1);  // end of bitmap
    writeBytes(path, bmptest::build(form));
}
