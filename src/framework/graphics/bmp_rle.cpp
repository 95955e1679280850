// Run-length compressed pixels (8 and 4 bits). Runs and literal strings that
// pass the end of a row are cut there; rows and pixels that the data skips
// (delta, end of line, end of bitmap, data ending early) stay black.
#include <algorithm>

#include "bmp_pixels.h"

namespace bmp {
namespace {

// Writes rows in file order and blackens whatever the decoder steps over, so
// that every pixel is written exactly once. Positions only ever move forward.
class RowWriter {
public:
    RowWriter(const Header& header, Pixmap& out)
        : out_(out), width_(header.width), height_(header.height), top_down_(header.top_down)
    {
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Row y of the file, blackened up to column x first; x < width.
    uint32_t* seek(int32_t y, int32_t x)
    {
        blackenUntil(y, x);
        return row(y);
    }
    // Pixels up to column `end` of the current row have been written.
    void wrote(int32_t end) { x_ = end; }

    void finish() { blackenUntil(height_, 0); }

private:
    uint32_t* row(int32_t y) { return out_.row(top_down_ ? y : height_ - 1 - y); }

    void blackenUntil(int32_t y, int32_t x)
    {
        while (y_ < y) {
            uint32_t* r = row(y_);
            std::fill(r + x_, r + width_, kOpaqueBlack);
            ++y_;
            x_ = 0;
        }
        if (y_ < height_ && x_ < x) {
            uint32_t* r = row(y_);
            std::fill(r + x_, r + x, kOpaqueBlack);
            x_ = x;
        }
    }

    Pixmap& out_;
    const int32_t width_;
    const int32_t height_;
    const bool top_down_;
    int32_t y_ = 0;
    int32_t x_ = 0;
};

template <bool FourBits>
void decode(const Header& header, const uint8_t* data, size_t size, Pixmap& out)
{
    const uint32_t* palette = header.palette.data();
    RowWriter writer(header, out);
    const int32_t width = writer.width();
    uint64_t p = header.pixel_offset;
    int64_t x = 0;  // may pass the row's end; pixels there are dropped
    int64_t y = 0;
    while (y < writer.height() && p < size && size - p >= 2) {
        const unsigned count = data[p];
        const unsigned value = data[p + 1];
        p += 2;
        if (count > 0) {
            if (x < width) {
                const int32_t n = int32_t(std::min<int64_t>(count, width - x));
                uint32_t* d = writer.seek(int32_t(y), int32_t(x)) + x;
                if (FourBits) {
                    const uint32_t first = palette[value >> 4], second = palette[value & 15];
                    int32_t i = 0;
                    for (; i + 2 <= n; i += 2) {
                        d[i] = first;
                        d[i + 1] = second;
                    }
                    if (i < n)
                        d[i] = first;
                } else {
                    std::fill_n(d, n, palette[value]);
                }
                writer.wrote(int32_t(x + n));
            }
            x += count;
            continue;
        }
        if (value == 0) {  // end of line
            ++y;
            x = 0;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta: right and up
            if (size - p < 2)
                break;
            x += data[p];
            y += data[p + 1];
            p += 2;
        } else {  // a literal string of `value` pixels, padded to 16 bits
            const uint64_t bytes = FourBits ? (value + 1) / 2 : value;
            const uint64_t present = std::min<uint64_t>(bytes, size - p);
            const int64_t readable = FourBits ? int64_t(present) * 2 : int64_t(present);
            const int64_t n = std::min<int64_t>({int64_t(value), readable, width - std::min<int64_t>(x, width)});
            if (n > 0) {
                uint32_t* d = writer.seek(int32_t(y), int32_t(x)) + x;
                const uint8_t* s = data + p;
                if (FourBits) {
                    for (int64_t i = 0; i < n; ++i)
                        d[i] = palette[(i & 1) ? (s[i / 2] & 15) : (s[i / 2] >> 4)];
                } else {
                    for (int64_t i = 0; i < n; ++i)
                        d[i] = palette[s[i]];
                }
                writer.wrote(int32_t(x + n));
            }
            x += value;
            p += (bytes + 1) & ~uint64_t(1);
        }
    }
    writer.finish();
}

}  // namespace

void decodeRunLength(const Header& header, const uint8_t* data, size_t size, Pixmap& out)
{
    if (header.encoding == Encoding::rle4)
        decode<true>(header, data, size, out);
    else
        decode<false>(header, data, size, out);
}

}  // namespace bmp
