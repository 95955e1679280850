#include "agreement.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "store_pages.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

void checkAgreement(const Decodes& d)
{
    const bmp::Status status = d.whole.status;
    check(d.from_file.status == status && d.sampled.status == status && d.window.status == status);
    if (status != bmp::Status::ok) {
        check(d.whole.pixels.empty() && d.from_file.pixels.empty() && d.sampled.pixels.empty() &&
              d.window.pixels.empty());
        return;
    }
    const Pixmap& pixels = d.whole.pixels;
    check(!pixels.empty() && int64_t(pixels.width) * pixels.height <= bmp::kMaxPixels);
    check(bmptest::wordsWellFormed(pixels));
    check(bmptest::samePixels(pixels, d.from_file.pixels));

    check(d.sampled.pixels.width == int32_t(d.chosen.columns.size()));
    check(d.sampled.pixels.height == int32_t(d.chosen.rows.size()));
    for (size_t y = 0; y < d.chosen.rows.size(); ++y)
        for (size_t x = 0; x < d.chosen.columns.size(); ++x)
            check(d.sampled.pixels.row(int32_t(y))[x] == pixels.row(d.chosen.rows[y])[d.chosen.columns[x]]);
    for (int32_t y = 0; y < d.window.pixels.height; ++y)
        for (int32_t x = 0; x < d.window.pixels.width; ++x)
            check(d.window.pixels.row(y)[x] == pixels.row(d.top + y)[d.left + x]);
}

void checkRowsFromTop(bmp::Source& source, const Pixmap& whole, int32_t piece)
{
    bmp::Header header;
    check(bmp::readHeader(source, bmp::kMaxPixels, header) == bmp::Status::ok);
    check(header.width == whole.width && header.height == whole.height);
    if (header.encoding == bmp::Encoding::rle8 || header.encoding == bmp::Encoding::rle4)
        return;
    const std::unique_ptr<bmp::RowReader> reader = bmp::makeRowReader(header, source);
    source.expect(header.pixel_offset, UINT64_MAX);
    const uint64_t size = source.size();
    const int32_t held =
        header.pixel_offset >= size
            ? 0
            : int32_t(std::min<uint64_t>(uint64_t(header.height),
                                         (size - header.pixel_offset + header.stride() - 1) / header.stride()));
    const bmp::Axis columns = bmp::Axis::run(0, header.width);
    std::vector<uint32_t> out(static_cast<size_t>(piece));
    const int32_t top = header.top_down ? 0 : header.height - held;
    for (int32_t y = top; y < top + held; ++y) {
        check(header.rowOffset(y) < size);
        for (int32_t x = 0; x < header.width; x += piece) {
            const int32_t n = std::min(piece, header.width - x);
            const int32_t present = reader->read(y, columns, x, n, out.data());
            check(present >= 0 && present <= n);
            check(std::equal(out.begin(), out.begin() + present, whole.row(y) + x));
            if (present < n)
                break;
        }
    }
}
