#pragma once
#include "framework/bmp/detail/inside.h"

#include <cstdint>
#include <memory>

#include "framework/bmp/bmp_source.h"
#include "framework/bmp/detail/axis.h"
#include "framework/bmp/detail/header.h"
#include "framework/bmp/pixmap.h"

// Uncompressed and bit-field pixels (every form but run-length), read a
// bounded piece of a row at a time.
namespace bmp {

// Pixels of one picture row.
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

// Writes the kept pixels (columns x rows, out already allocated to that size
// and zeroed) that the data holds; the others stay black. False when the
// source cannot be read.
bool decodeUncompressed(const Header& header, Source& source, const Axis& columns, const Axis& rows, Pixmap& out);

}  // namespace bmp
