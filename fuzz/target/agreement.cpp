/*
 * Compares several decodes of one input and aborts the process at the first mismatch.
 * checkAgreement settles the statuses first, has checkSound vet the whole decode, and only then
 * uses that decode as the reference for the others' pixels.
 */
#include "agreement.h"

#include <cstdlib>
#include <cstring>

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
    check(std::strcmp(bmp::message(d.from_file.status), bmp::message(status)) == 0);
    if (status != bmp::Status::ok) {
        check(d.whole.pixels.empty() && d.from_file.pixels.empty() && d.sampled.pixels.empty() &&
              d.window.pixels.empty());
        return;
    }
    checkSound(d.whole);
    const Pixmap& pixels = d.whole.pixels;
    check(bmptest::samePixels(pixels, d.from_file.pixels));

    // Choosing no columns or no rows is valid: the decode succeeds but holds no pixels.
    if (d.chosen.columns.empty() || d.chosen.rows.empty()) {
        check(d.sampled.pixels.empty());
    } else {
        check(d.sampled.pixels.width == int32_t(d.chosen.columns.size()));
        check(d.sampled.pixels.height == int32_t(d.chosen.rows.size()));
    }
    for (size_t y = 0; y < d.chosen.rows.size(); ++y)
        for (size_t x = 0; x < d.chosen.columns.size(); ++x)
            check(d.sampled.pixels.row(int32_t(y))[x] == pixels.row(d.chosen.rows[y])[d.chosen.columns[x]]);
    // With left 3 and top 2, the window's pixel (0, 0) must equal the whole picture's (3, 2).
    for (int32_t y = 0; y < d.window.pixels.height; ++y)
        for (int32_t x = 0; x < d.window.pixels.width; ++x)
            check(d.window.pixels.row(y)[x] == pixels.row(d.top + y)[d.left + x]);
}

void checkSound(const bmp::Result& result)
{
    if (result.status != bmp::Status::ok) {
        check(result.pixels.empty());
        return;
    }
    // The product is taken in 64 bits because two int32_t sides could overflow.
    check(!result.pixels.empty() && int64_t(result.pixels.width) * result.pixels.height <= bmp::kMaxPixels);
    check(bmptest::wordsWellFormed(result.pixels));
}
