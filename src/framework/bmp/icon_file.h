#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/bmp/pixmap.h"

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
    bmp::Pixmap pixels;  // the colours, as the bitmap reader gives them
    // width x height opacities, rows top to bottom, 0 transparent to 255
    // opaque: a 32-bit image's own alpha where it has one, else its mask.
    std::vector<uint8_t> alpha;
};

// Where one image lies in the file, and its size.
struct Entry {
    size_t offset = 0, length = 0;
    int32_t width = 0, height = 0;
};

// The images the directory lists, in its order, each up to 256 x 256 pixels:
// those whose bytes lie in the file, shared with no earlier one, and begin
// with a header this reader reads. Empty for a file that is no icon file or
// whose directory does not fit in it. Reads no pixels.
std::vector<Entry> directory(const uint8_t* data, size_t size);

// The pixels of one entry of directory(data, size); false when its colours
// cannot be read.
bool read(const uint8_t* data, const Entry& entry, Image& image);

}  // namespace ico
