#include "framework/bmp/detail/rle.h"

#include <algorithm>
#include <cstring>

namespace bmp {
namespace {

// Forward reader of the stream.
class Cursor {
public:
    Cursor(Source& source, uint64_t position) : source_(source), position_(position) {}

    // At least n bytes (n <= 260) from the position, or all that are left:
    // `available` tells how many. False when the file cannot be read.
    bool need(size_t n, const uint8_t*& bytes, size_t& available)
    {
        if (position_ < start_ || position_ - start_ + n > window_.size) {
            if (position_ >= source_.size()) {
                available = 0;
                return true;
            }
            if (!source_.view(position_, kMaxViewBytes, window_))
                return false;
            start_ = position_;
        }
        bytes = window_.data + (position_ - start_);
        available = size_t(std::min<uint64_t>(window_.size - (position_ - start_), n));
        return true;
    }
    void skip(uint64_t n) { position_ += n; }

private:
    Source& source_;
    uint64_t position_;
    uint64_t start_ = 0;
    Bytes window_;
};

// Puts the pixels of file rows, given in file order, into the kept columns
// and rows of the destination.
class KeptWriter {
public:
    KeptWriter(const Header& header, const Axis& columns, const Axis& rows, Pixmap& out)
        : header_(header), columns_(columns), rows_(rows), out_(out)
    {
        const int32_t top = rows.at(0), bottom = rows.last();
        lastFileRow_ = header.topDown ? bottom : header.height - 1 - top;
    }

    // No file row from y on is kept.
    bool pastLast(int64_t y) const { return y > lastFileRow_; }

    // File row y (y < height) becomes the current one.
    void toRow(int64_t y)
    {
        if (y == y_)
            return;
        repeatRow();
        y_ = y;
        const int32_t row = header_.topDown ? int32_t(y) : header_.height - 1 - int32_t(y);
        rows_.within(row, int64_t(row) + 1, first_, end_);
    }

    // Pixels [x, x + n) of the current row, n > 0 and x + n <= width; pixel
    // x + i is value(i).
    template <typename Value>
    void put(int64_t x, int64_t n, const Value& value)
    {
        if (first_ >= end_)
            return;
        int32_t begin = 0, end = 0;
        columns_.within(x, x + n, begin, end);
        uint32_t* d = out_.row(first_);
        if (columns_.isRun()) {
            const int64_t skip = columns_.first + begin - x;
            for (int32_t c = begin; c < end; ++c)
                d[c] = value(skip + (c - begin));
        } else {
            for (int32_t c = begin; c < end; ++c)
                d[c] = value(columns_.at(c) - x);
        }
    }

    void finish() { repeatRow(); }

private:
    // A row kept more than once is decoded once and copied.
    void repeatRow()
    {
        for (int32_t r = first_ + 1; r < end_; ++r)
            std::memcpy(out_.row(r), out_.row(first_), size_t(out_.width) * sizeof(uint32_t));
        first_ = end_ = 0;
    }

    const Header& header_;
    const Axis& columns_;
    const Axis& rows_;
    Pixmap& out_;
    int64_t lastFileRow_ = 0;
    int64_t y_ = -1;
    int32_t first_ = 0;  // destination rows [first_, end_) show the current row
    int32_t end_ = 0;
};

template <bool FourBits>
bool decode(const Header& header, Source& source, const Axis& columns, const Axis& rows, Pixmap& out)
{
    const uint32_t* palette = header.palette.data();
    KeptWriter writer(header, columns, rows, out);
    Cursor cursor(source, header.pixelOffset);
    source.expect(header.pixelOffset, UINT64_MAX);
    const int32_t width = header.width;
    int64_t x = 0;  // may pass the row's end; pixels there are dropped
    int64_t y = 0;
    const uint8_t* p = nullptr;
    size_t available = 0;
    while (y < header.height && !writer.pastLast(y)) {
        if (!cursor.need(2, p, available))
            return false;
        if (available < 2)
            break;
        const unsigned count = p[0];
        const unsigned value = p[1];
        cursor.skip(2);
        if (count > 0) {
            if (x < width) {
                const int64_t n = std::min<int64_t>(count, width - x);
                writer.toRow(y);
                if (FourBits) {
                    const uint32_t pair[2] = {palette[value >> 4], palette[value & 15]};
                    writer.put(x, n, [&pair](int64_t i) { return pair[i & 1]; });
                } else {
                    const uint32_t colour = palette[value];
                    writer.put(x, n, [colour](int64_t) { return colour; });
                }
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
            if (!cursor.need(2, p, available))
                return false;
            if (available < 2)
                break;
            x += p[0];
            y += p[1];
            cursor.skip(2);
        } else {  // a literal string of `value` pixels, padded to 16 bits
            const uint64_t bytes = FourBits ? (value + 1) / 2 : value;
            if (!cursor.need(bytes, p, available))
                return false;
            const int64_t readable = FourBits ? int64_t(available) * 2 : int64_t(available);
            const int64_t n = std::min<int64_t>({int64_t(value), readable, width - std::min<int64_t>(x, width)});
            if (n > 0) {
                writer.toRow(y);
                const uint8_t* s = p;
                if (FourBits)
                    writer.put(x, n, [s, palette](int64_t i) {
                        return palette[(i & 1) ? (s[i / 2] & 15) : (s[i / 2] >> 4)];
                    });
                else
                    writer.put(x, n, [s, palette](int64_t i) { return palette[s[i]]; });
            }
            x += value;
            cursor.skip((bytes + 1) & ~uint64_t(1));
        }
    }
    writer.finish();
    return true;
}

}  // namespace

bool decodeRunLength(const Header& header, Source& source, const Axis& columns, const Axis& rows, Pixmap& out)
{
    if (header.encoding == Encoding::rle4)
        return decode<true>(header, source, columns, rows, out);
    return decode<false>(header, source, columns, rows, out);
}

}  // namespace bmp
