/*
 * Runs a bitmap decode from header to pixels. decode has the header read first, because keptAxes
 * needs the picture's size to turn the request into a column and a row axis. Those axes fix the
 * size of the store, which one of two row decoders then fills. Failures in the file come back as a
 * status, whereas a bad sampling throws.
 */
#include "bmp.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "detail/axis.h"
#include "detail/header.h"
#include "detail/rle.h"
#include "detail/rows.h"
#include "detail/store.h"

namespace bmp {
namespace {

// Equal neighbours are allowed, as enlarging repeats pixels: 0, 0, 1, 1 is valid for a limit of 2.
// An empty list passes.
bool followsTheRules(const std::vector<int32_t>& list, int32_t limit)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] < 0 || list[i] >= limit || (i > 0 && list[i] < list[i - 1]))
            return false;
    return true;
}

// The columns and rows that the request keeps of a width x height picture.
// `chosen` holds a sampling's lists while the decode runs.
void keptAxes(const Request& request, int32_t width, int32_t height, Result& result, Sampling& chosen, Axis& columns,
              Axis& rows)
{
    if (const auto* window = std::get_if<Window>(&request.keep)) {
        // Clamping right from left upwards keeps the width from going negative. With a picture 100
        // wide, a window from 120 to 150 becomes 100 to 100, and one from 30 to 10 becomes 30 to
        // 30; both keep nothing.
        const int32_t left = std::clamp(window->left, 0, width), right = std::clamp(window->right, left, width);
        const int32_t top = std::clamp(window->top, 0, height), bottom = std::clamp(window->bottom, top, height);
        result.left = left;
        result.top = top;
        columns = Axis::run(left, right - left);
        rows = Axis::run(top, bottom - top);
    } else if (const auto* sampling = std::get_if<SamplingFor>(&request.keep)) {
        chosen = (*sampling)(width, height);
        if (!followsTheRules(chosen.columns, width) || !followsTheRules(chosen.rows, height))
            throw std::invalid_argument("bitmap sampling outside the picture or out of order");
        columns = Axis::of(chosen.columns);
        rows = Axis::of(chosen.rows);
    } else {
        columns = Axis::run(0, width);
        rows = Axis::run(0, height);
    }
}

}  // namespace

Result decode(Source& source, const Request& request)
{
    Result result;
    Header header;
    result.status = readHeader(source, request.maxPixels, header);
    if (result.status != Status::ok)
        return result;
    Sampling chosen;
    Axis columns, rows;
    keptAxes(request, header.width, header.height, result, chosen, columns, rows);
    // Keeping nothing is a success: the status stays ok, and no pixel data is read.
    if (columns.size() == 0 || rows.size() == 0)
        return result;
    try {
        result.pixels = allocateImage(columns.size(), rows.size(), source.size());
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like an oversized picture, so callers need no handler
        // for it.
        result.status = Status::tooLarge;
        return result;
    }
    const bool read = header.encoding == Encoding::rle8 || header.encoding == Encoding::rle4
                          ? decodeRunLength(header, source, columns, rows, result.pixels)
                          : decodeUncompressed(header, source, columns, rows, result.pixels);
    if (!read) {
        result.status = Status::readError;
        // Drops the rows decoded before the failure, so a partial picture never reaches the
        // caller.
        result.pixels = Pixmap{};
    }
    return result;
}

const char* message(Status status)
{
    switch (status) {
    case Status::notValid:
        return "Bitmap image is not valid";
    case Status::readError:
        return "Stream read error";
    case Status::tooLarge:
        return "Bitmap image is too large";
    // Naming these two instead of using a default lets the compiler warn when a new status has no
    // message.
    case Status::ok:
    case Status::empty:
        break;
    }
    return "";
}

}  // namespace bmp
