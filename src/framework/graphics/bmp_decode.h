#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "bmp_axis.h"
#include "bmp_header.h"
#include "bmp_reader.h"
#include "bmp_source.h"

// The reader's working parts, for the loaders of this layer and the tools:
// a decode from any source that keeps only chosen columns and rows, and a
// row-by-row reader of uncompressed pixels that needs no store at all.
namespace bmp {

// Bytes from the file's start that hold every header, mask and colour table.
constexpr size_t kHeadBytes = 14 + 124 + 16 + 256 * 4;

// Reads and checks the headers with one read of at most kHeadBytes bytes.
// Status::empty for a source of zero bytes.
Status readHeader(Source& source, int64_t max_pixels, Header& header);

// Chooses the kept columns and rows once the picture's size is known. The
// axes must follow Axis's rules, lie inside the picture and stay valid until
// the decode returns.
using AxesFor = std::function<void(int32_t width, int32_t height, Axis& columns, Axis& rows)>;

Result decode(Source& source, int64_t max_pixels, const AxesFor& axes);

// Every column and row.
void wholePicture(int32_t width, int32_t height, Axis& columns, Axis& rows);

// A caller's sampling, checked against its rules (std::invalid_argument);
// `chosen` holds its lists while the decode runs.
AxesFor sampledAxes(const SamplingFor& sampling, Sampling& chosen);

// Pixels of one picture row of an uncompressed file (any form but run-length).
class RowReader {
public:
    virtual ~RowReader() = default;
    // Writes destination columns [from, from + count) of picture row `row`
    // (top row 0) to out, as far as the file holds them: returns how many
    // leading pixels were written (the rest are black and left untouched),
    // or -1 when the file cannot be read.
    virtual int32_t read(int32_t row, const Axis& columns, int32_t from, int32_t count, uint32_t* out) = 0;
};

std::unique_ptr<RowReader> makeRowReader(const Header& header, Source& source);

}  // namespace bmp
