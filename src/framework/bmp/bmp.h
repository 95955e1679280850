#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "framework/bmp/bmp_source.h"
#include "framework/bmp/pixmap.h"
#include "framework/bmp/status.h"

// The bitmap reader: every standard form of the Windows bitmap file, decoded
// by one call, or read row by row without a store (RowStream). This is the
// header its users include; it brings in the bytes it reads (bmp_source.h), the
// store it fills (pixmap.h) and how a decode ends (status.h). What lies in
// detail/ is the decoder's own, included by this folder's sources alone.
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
//   4. A read that fails on the way is Status::readError, and no pixels.
namespace bmp {

// Largest image the reader accepts, in pixels (512 MiB of pixel store, of
// which only the pages the file's pixels reach become resident).
constexpr int64_t kMaxPixels = int64_t(1) << 27;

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

// The picture's rows one by one, straight from the source into the caller's
// buffer, with no pixel store: what keeps memory bounded by the buffer
// whatever size the header claims (the command-line decoder writes a picture
// out this way). Only the uncompressed and bit-field forms are read by rows;
// a run-length picture has to be decoded whole with decode().
class RowStream {
public:
    // Reads and checks the headers (as step 1 of decode() does), and tells the
    // source that the pixels follow.
    explicit RowStream(Source& source, int64_t maxPixels = kMaxPixels);
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // Status::ok once the headers have been read, else why they could not
    // be, as decode() would say it; the rest holds only after ok.
    Status status() const { return status_; }
    int32_t width() const;
    int32_t height() const;
    // A run-length picture, which is not read by rows.
    bool runLength() const;
    // Whether the file holds any bytes of picture row y (top row 0); the
    // rows it does not hold are black.
    bool holds(int32_t y) const;
    // Writes the pixels [x, x + count) of picture row y to out, as far as the
    // file holds them: returns how many leading pixels were written (the rest
    // are black and left untouched), or -1 when the file cannot be read, and
    // for a run-length picture or headers that could not be read.
    int32_t read(int32_t y, int32_t x, int32_t count, uint32_t* out);

private:
    struct Rows;
    Status status_ = Status::empty;
    std::unique_ptr<Rows> rows_;
};

}  // namespace bmp
