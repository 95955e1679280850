#include "bmp_reader.h"

#include <new>

#include "bmp_header.h"
#include "bmp_pixels.h"
#include "bmp_store.h"

namespace bmp {

Result decode(const uint8_t* data, size_t size)
{
    return decode(data, size, kMaxPixels);
}

Result decode(const uint8_t* data, size_t size, int64_t max_pixels)
{
    Result result;
    if (size == 0) {
        result.status = Status::empty;
        return result;
    }
    Header header;
    result.status = readHeader(data, size, max_pixels, header);
    if (result.status != Status::ok)
        return result;
    try {
        result.pixels = allocateImage(header.width, header.height);
    } catch (const std::bad_alloc&) {
        result.status = Status::too_large;
        return result;
    }
    if (header.encoding == Encoding::rle8 || header.encoding == Encoding::rle4)
        decodeRunLength(header, data, size, result.pixels);
    else
        decodeUncompressed(header, data, size, result.pixels);
    return result;
}

const char* message(Status status)
{
    switch (status) {
    case Status::not_valid:
        return "Bitmap image is not valid";
    case Status::read_error:
        return "Stream read error";
    case Status::too_large:
        return "Bitmap image is too large";
    case Status::ok:
    case Status::empty:
        break;
    }
    return "";
}

}  // namespace bmp
