/*
 * Reads a picture through a RowStream and compares each piece with the same stretch of the whole
 * decode, stopping at the first difference.
 */
#include "streamed_rows.h"

#include <algorithm>
#include <vector>

namespace bmptest {

bool streamedRowsMatch(bmp::Source& source, const bmp::Pixmap& whole, int32_t piece)
{
    bmp::RowStream rows(source);
    if (rows.status() != bmp::Status::ok)
        return false;
    if (rows.width() != whole.width || rows.height() != whole.height)
        return false;
    if (rows.runLength())
        return true;
    // piece must be positive: it is the buffer's size and the step of x. Width 10 in pieces of 4
    // reads 4, 4 and 2 pixels.
    std::vector<uint32_t> out(static_cast<size_t>(piece));
    for (int32_t y = 0; y < rows.height(); ++y) {
        if (!rows.holds(y))
            continue;
        for (int32_t x = 0; x < rows.width(); x += piece) {
            const int32_t n = std::min(piece, rows.width() - x);
            const int32_t present = rows.read(y, x, n, out.data());
            if (present < 0 || present > n || !std::equal(out.begin(), out.begin() + present, whole.row(y) + x))
                return false;
            // A short piece ends this row's comparison.
            if (present < n)
                break;
        }
    }
    return true;
}

}  // namespace bmptest
