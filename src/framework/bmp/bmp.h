#pragma once
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "bmp_source.h"
#include "pixmap.h"

// The bitmap reader: every standard form of the Windows bitmap file, decoded
// by one call. This is the header its users include; it brings in the bytes it
// reads (bmp_source.h) and the store it fills (pixmap.h). What lies in detail/
// is the decoder's own.
//
// It trusts nothing in the file: every size and offset is checked against the
// bytes actually there, and the pixel count is bounded before anything is
// allocated.
//
// The call sequence of decode(source, request):
//   1. The headers, masks and colour table are read with one view of the
//      source's first bytes and checked; a failure ends the decode with its
//      status, and zero bytes give Status::empty.
//   2. The request is turned into the columns and rows to keep, now that the
//      picture's size is known (a sampling is asked for here).
//   3. A zeroed store of the kept size is allocated, and the pixels that the
//      file holds are written into it; what it does not hold stays black.
//   4. A read that fails on the way is Status::read_error, and no pixels.
namespace bmp {

// Largest image the reader accepts, in pixels (512 MiB of pixel store, of
// which only the pages the file's pixels reach become resident).
constexpr int64_t kMaxPixels = int64_t(1) << 27;

enum class Status {
    ok,         // pixels hold the image
    empty,      // zero bytes: an empty bitmap, no error
    notValid,   // not a Windows bitmap, or a form it cannot be
    readError,  // the file ends inside its headers or its colour table, or cannot be read
    tooLarge,   // the header asks for more than the request's max_pixels pixels
};

// The loader's message for a failed status; "" for ok and empty.
const char* message(Status status);

// Every pixel of the picture.
struct Whole {};

// The pixels inside [left, right) x [top, bottom) in picture coordinates
// (top-left 0, 0, whatever the file's row order), clipped to the picture; a
// window that misses the picture keeps nothing.
struct Window {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The picture resampled: for each destination column the source column, for
// each destination row the source row. Both lists are non-decreasing and
// every entry lies inside the picture; an empty list keeps nothing.
struct Sampling {
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
};

// Chooses the sampling once the header has told the picture's size (both
// positive).
using SamplingFor = std::function<Sampling(int32_t width, int32_t height)>;

// What a decode keeps of the picture, and the bound on the pixel count that
// the header must keep to.
struct Request {
    Request(Whole whole = {}) : keep(whole) {}
    Request(Window window) : keep(window) {}
    Request(SamplingFor sampling) : keep(std::move(sampling)) {}

    std::variant<Whole, Window, SamplingFor> keep;
    int64_t maxPixels = kMaxPixels;
};

struct Result {
    Status status = Status::empty;
    // Set only when status is ok; empty when nothing was kept. A window's
    // pixels are those from (left, top) on; a sampling's pixel (x, y) is
    // picture pixel (columns[x], rows[y]).
    Pixmap pixels;
    // Where a window's clipped top-left lies in the picture; (0, 0) for the
    // whole picture and a sampling.
    int32_t left = 0;
    int32_t top = 0;
};

// Statuses are as above whatever the request. Throws std::invalid_argument
// for a sampling that breaks its rules.
Result decode(Source& source, const Request& request);

}  // namespace bmp
