#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pixmap.h"

// Reader of Windows icon files: a directory of images, each a bitmap without
// its file header whose colour rows are followed by a one-bit mask. Like the
// bitmap reader it trusts nothing in the file: every offset and size is
// checked against the bytes actually there, and what it keeps is bounded by
// what the file can fill (no two images share bytes, and at most kMaxImages
// are read).
namespace ico {

// The directory's entries read, from its first; icons hold a handful.
constexpr size_t kMaxImages = 64;

struct Image {
    Pixmap pixels;  // the colours, as the bitmap reader gives them
    // width x height opacities, rows top to bottom, 0 transparent to 255
    // opaque: a 32-bit image's own alpha where it has one, else its mask.
    std::vector<uint8_t> alpha;
};

// The images of the file in the directory's order, each up to 256 x 256
// pixels. An image that cannot be read is left out; none are read from a
// file that is no icon file or whose directory does not fit in it.
std::vector<Image> decode(const uint8_t* data, size_t size);

}  // namespace ico
