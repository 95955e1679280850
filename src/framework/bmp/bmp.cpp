/*
 * Turns a bitmap source into pixels, all at once or a row at a time. decode() reads the header
 * first, because the kept columns and rows depend on the picture's size, then allocates the store
 * and passes it with both axes to the run-length or the uncompressed decoder. RowStream instead
 * keeps the header and a row reader between calls.
 */
#include "framework/bmp/bmp.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>

#include "framework/bmp/detail/axis.h"
#include "framework/bmp/detail/header.h"
#include "framework/bmp/detail/rle.h"
#include "framework/bmp/detail/rows.h"
#include "framework/bmp/detail/store.h"

namespace bmp {
namespace {

// Equal neighbours pass, since enlarging repeats source positions, and so does an empty list. With
// limit 4, {0, 0, 3} passes while {2, 1} and {4} fail. Axis::within needs the order for its binary
// search.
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
        // Clamping the right edge from the left one keeps the count from going negative: at width
        // 100, a window from 120 to 150 becomes 100 to 100 and keeps no columns.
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
        // The axis holds only a pointer to this list, so `chosen` has to outlive it.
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
    // The status stays ok. The run-length writer asks for the first and last kept row, which an
    // empty list does not have.
    if (columns.size() == 0 || rows.size() == 0)
        return result;
    try {
        result.pixels = allocateImage(columns.size(), rows.size(), source.size());
    } catch (const std::bad_alloc&) {
        result.status = Status::tooLarge;
        return result;
    }
    const bool read = header.encoding == Encoding::rle8 || header.encoding == Encoding::rle4
                          ? decodeRunLength(header, source, columns, rows, result.pixels)
                          : decodeUncompressed(header, source, columns, rows, result.pixels);
    if (!read) {
        result.status = Status::readError;
        result.pixels = Pixmap{};
    }
    return result;
}

struct RowStream::Rows {
    Header header;
    Source* source = nullptr;
    std::unique_ptr<RowReader> reader;
    Axis columns;
};

RowStream::RowStream(Source& source, int64_t maxPixels) : rows_(std::make_unique<Rows>())
{
    rows_->source = &source;
    status_ = readHeader(source, maxPixels, rows_->header);
    // Without a reader, read() answers -1 for both of these cases.
    if (status_ != Status::ok || runLength())
        return;
    rows_->reader = makeRowReader(rows_->header, source);
    rows_->columns = Axis::run(0, rows_->header.width);
    source.expect(rows_->header.pixelOffset, UINT64_MAX);
}

// Defined here because unique_ptr can delete Rows only where the type is complete.
RowStream::~RowStream() = default;

int32_t RowStream::width() const
{
    return rows_->header.width;
}

int32_t RowStream::height() const
{
    return rows_->header.height;
}

bool RowStream::runLength() const
{
    return rows_->header.encoding == Encoding::rle8 || rows_->header.encoding == Encoding::rle4;
}

// True even when only part of the row is there. With pixels at 54, a stride of 8 and three
// bottom-up rows, row 0 starts at 70, so a 66-byte file holds row 2 and part of row 1 but not row
// 0.
bool RowStream::holds(int32_t y) const
{
    return rows_->header.rowOffset(y) < rows_->source->size();
}

int32_t RowStream::read(int32_t y, int32_t x, int32_t count, uint32_t* out)
{
    if (!rows_->reader)
        return -1;
    return rows_->reader->read(y, rows_->columns, x, count, out);
}

}  // namespace bmp
