/*
 * Turns the bytes of a bitmap into a pixel store and a status. The overloads that take memory end
 * in the one decode over a source, which reads the header, asks a callback which columns and rows
 * to keep, allocates just that many pixels and passes them to the run-length or the uncompressed
 * decoder. The callback runs only after the header is accepted, because it is given the picture's
 * size.
 */
#include "bmp_reader.h"

#include <new>
#include <stdexcept>

#include "bmp_decode.h"
#include "bmp_pixels.h"
#include "bmp_store.h"

namespace bmp {
namespace {

// With limit 3, {0, 0, 2} passes, since repeats are how a picture is enlarged; {0, 3} and {2, 1}
// fail. An empty list passes.
bool followsTheRules(const std::vector<int32_t>& list, int32_t limit)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] < 0 || list[i] >= limit || (i > 0 && list[i] < list[i - 1]))
            return false;
    return true;
}

}  // namespace

Status readHeader(Source& source, int64_t max_pixels, Header& header)
{
    Bytes head;
    if (!source.view(0, kHeadBytes, head))
        return Status::read_error;
    if (head.size == 0)
        return Status::empty;
    return readHeader(head.data, head.size, max_pixels, header);
}

Result decode(Source& source, int64_t max_pixels, const AxesFor& axes)
{
    Result result;
    Header header;
    result.status = readHeader(source, max_pixels, header);
    if (result.status != Status::ok)
        return result;
    Axis columns, rows;
    axes(header.width, header.height, columns, rows);
    // The status is still ok here: keeping nothing of a readable picture is a success with empty
    // pixels.
    if (columns.size() == 0 || rows.size() == 0)
        return result;
    // Only the allocation is guarded, so std::invalid_argument thrown by axes reaches the caller.
    try {
        result.pixels = allocateImage(columns.size(), rows.size(), source.size());
    } catch (const std::bad_alloc&) {
        result.status = Status::too_large;
        return result;
    }
    const bool read = header.encoding == Encoding::rle8 || header.encoding == Encoding::rle4
                          ? decodeRunLength(header, source, columns, rows, result.pixels)
                          : decodeUncompressed(header, source, columns, rows, result.pixels);
    // Some rows may already be filled when the decoder fails, so the partial image is dropped.
    if (!read) {
        result.status = Status::read_error;
        result.pixels = Pixmap{};
    }
    return result;
}

Result decode(const uint8_t* data, size_t size)
{
    return decode(data, size, kMaxPixels);
}

Result decode(const uint8_t* data, size_t size, int64_t max_pixels)
{
    MemorySource source(data, size);
    return decode(source, max_pixels, wholePicture);
}

Result decode(const uint8_t* data, size_t size, const SamplingFor& sampling)
{
    MemorySource source(data, size);
    Sampling chosen;
    return decode(source, kMaxPixels, sampledAxes(sampling, chosen));
}

void wholePicture(int32_t width, int32_t height, Axis& columns, Axis& rows)
{
    columns = Axis::run(0, width);
    rows = Axis::run(0, height);
}

// The returned function holds references to both arguments, so they must outlive it.
AxesFor sampledAxes(const SamplingFor& sampling, Sampling& chosen)
{
    return [&sampling, &chosen](int32_t width, int32_t height, Axis& columns, Axis& rows) {
        chosen = sampling(width, height);
        if (!followsTheRules(chosen.columns, width) || !followsTheRules(chosen.rows, height))
            throw std::invalid_argument("bitmap sampling outside the picture or out of order");
        columns = Axis::of(chosen.columns);
        rows = Axis::of(chosen.rows);
    };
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
