#pragma once
#include "bmp_decode.h"
#include "pixmap.h"

// Pixel decoders. Each writes the kept pixels (columns x rows, out already
// allocated to that size and zeroed) that the data holds; the others stay
// black. False when the source cannot be read.
namespace bmp {

bool decodeUncompressed(const Header& header, Source& source, const Axis& columns, const Axis& rows, Pixmap& out);
bool decodeRunLength(const Header& header, Source& source, const Axis& columns, const Axis& rows, Pixmap& out);

}  // namespace bmp
