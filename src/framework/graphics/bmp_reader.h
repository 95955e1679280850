#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "pixmap.h"

// Decoder for every standard form of the Windows bitmap file. It trusts
// nothing in the file: every size and offset is checked against the bytes
// actually there, and the pixel count is bounded before anything is allocated.
namespace bmp {

// Largest image the reader accepts, in pixels (512 MiB of pixel store, of
// which only the pages the file's pixels reach become resident).
constexpr int64_t kMaxPixels = int64_t(1) << 27;

enum class Status {
    ok,          // pixels hold the image
    empty,       // zero bytes: an empty bitmap, no error
    not_valid,   // not a Windows bitmap, or a form it cannot be
    read_error,  // the file ends inside its headers or its colour table, or cannot be read
    too_large,   // the header asks for more than kMaxPixels pixels
};

struct Result {
    Status status = Status::empty;
    Pixmap pixels;  // set only when status is ok; empty when nothing was kept
};

// Which pixels of a picture to keep: for each destination column the source
// column, for each destination row the source row, counted from the picture's
// top-left whatever the file's row order. Both lists are non-decreasing and
// every entry lies inside the picture; an empty list keeps nothing.
struct Sampling {
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
};

// Chosen once the header has told the picture's size (both positive).
using SamplingFor = std::function<Sampling(int32_t width, int32_t height)>;

// The whole picture.
Result decode(const uint8_t* data, size_t size);

// Only the sampled pixels: columns.size() x rows.size(), pixel (x, y) being
// picture pixel (columns[x], rows[y]). Statuses are those of the whole
// decode. Throws std::invalid_argument for a sampling that breaks its rules.
Result decode(const uint8_t* data, size_t size, const SamplingFor& sampling);

// The whole picture with another bound on the pixel count.
Result decode(const uint8_t* data, size_t size, int64_t max_pixels);

// The loader's message for a failed status.
const char* message(Status status);

}  // namespace bmp
