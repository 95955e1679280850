#include "bmp_reader.h"

#include <new>
#include <stdexcept>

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

Result decode(const uint8_t* data, size_t size, const SamplingFor& sampling)
{
    Result whole = decode(data, size);
    if (whole.status != Status::ok)
        return whole;
    const Sampling chosen = sampling(whole.pixels.width, whole.pixels.height);
    auto inside = [](const std::vector<int32_t>& list, int32_t limit) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] < 0 || list[i] >= limit || (i > 0 && list[i] < list[i - 1]))
                return false;
        return true;
    };
    if (!inside(chosen.columns, whole.pixels.width) || !inside(chosen.rows, whole.pixels.height))
        throw std::invalid_argument("bitmap sampling outside the picture or out of order");
    Result result;
    result.status = Status::ok;
    if (chosen.columns.empty() || chosen.rows.empty())
        return result;
    result.pixels = Pixmap::allocate(int32_t(chosen.columns.size()), int32_t(chosen.rows.size()));
    for (size_t y = 0; y < chosen.rows.size(); ++y) {
        const uint32_t* from = whole.pixels.row(chosen.rows[y]);
        uint32_t* to = result.pixels.row(int32_t(y));
        for (size_t x = 0; x < chosen.columns.size(); ++x)
            to[x] = from[chosen.columns[x]];
    }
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
