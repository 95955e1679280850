#pragma once
#include <cstdint>

#include "framework/bmp/bmp.h"

namespace bmptest {

// Whether the rows of the picture in source, read one by one from the top in
// pieces of `piece` pixels as the command-line decoder streams them, are
// exactly those of `whole`, the successful whole decode of the same bytes.
// Reads only the rows the file holds, as far as it holds them; true for a
// run-length picture, which is not read by rows.
bool streamedRowsMatch(bmp::Source& source, const bmp::Pixmap& whole, int32_t piece);

}  // namespace bmptest
