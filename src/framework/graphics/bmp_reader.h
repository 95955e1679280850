#pragma once
#include <cstddef>
#include <cstdint>

#include "pixmap.h"

// Decoder for every standard form of the Windows bitmap file. It trusts
// nothing in the file: every size and offset is checked against the bytes
// actually there, and the pixel count is bounded before anything is allocated.
namespace bmp {

// Largest image the reader accepts, in pixels (512 MiB of pixel store).
constexpr int64_t kMaxPixels = int64_t(1) << 27;

enum class Status {
    ok,          // pixels hold the image
    empty,       // zero bytes: an empty bitmap, no error
    not_valid,   // not a Windows bitmap, or a form it cannot be
    read_error,  // the file ends inside its headers or its colour table
    too_large,   // the header asks for more than kMaxPixels pixels
};

struct Result {
    Status status = Status::empty;
    Pixmap pixels;  // set only when status is ok
};

Result decode(const uint8_t* data, size_t size);

// The same with a smaller bound on the pixel count (for tools and fuzzing
// that must stay within a tighter memory budget).
Result decode(const uint8_t* data, size_t size, int64_t max_pixels);

// The loader's message for a failed status.
const char* message(Status status);

}  // namespace bmp
