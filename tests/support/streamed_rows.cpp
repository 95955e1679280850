/*
 * Checks row-by-row reading against a finished whole decode. It parses the header again, works out
 * which rows the file holds, then reads each in pieces and compares them with the same stretch of
 * the whole picture. A header that fails or differs in size is a mismatch.
 */
#include "streamed_rows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "detail/header.h"
#include "detail/rows.h"

namespace bmptest {

bool streamedRowsMatch(bmp::Source& source, const Pixmap& whole, int32_t piece)
{
    bmp::Header header;
    if (bmp::readHeader(source, bmp::kMaxPixels, header) != bmp::Status::ok)
        return false;
    if (header.width != whole.width || header.height != whole.height)
        return false;
    if (header.encoding == bmp::Encoding::rle8 || header.encoding == bmp::Encoding::rle4)
        return true;
    const std::unique_ptr<bmp::RowReader> reader = bmp::makeRowReader(header, source);
    source.expect(header.pixelOffset, UINT64_MAX);
    const uint64_t size = source.size();
    const uint64_t stride = header.stride();
    // A partly present row counts as held: with a stride of 16 and 40 pixel bytes, (40 + 15) / 16
    // gives 3 rows.
    const int32_t held = header.pixelOffset >= size
                             ? 0
                             : int32_t(std::min<uint64_t>(uint64_t(header.height),
                                                          (size - header.pixelOffset + stride - 1) / stride));
    const bmp::Axis columns = bmp::Axis::run(0, header.width);
    std::vector<uint32_t> out(static_cast<size_t>(piece));
    // A bottom-up file that is cut short lacks its top rows, so with height 10 and 3 rows held the
    // reading covers rows 7 to 9.
    const int32_t top = header.topDown ? 0 : header.height - held;
    for (int32_t y = top; y < top + held; ++y) {
        for (int32_t x = 0; x < header.width; x += piece) {
            const int32_t n = std::min(piece, header.width - x);
            const int32_t present = reader->read(y, columns, x, n, out.data());
            if (present < 0 || present > n || !std::equal(out.begin(), out.begin() + present, whole.row(y) + x))
                return false;
            // Fewer pixels than asked for means the data ended inside this row, so its later
            // pieces are skipped.
            if (present < n)
                break;
        }
    }
    return true;
}

}  // namespace bmptest
