#pragma once
#include "framework/bmp/detail/inside.h"

#include "framework/bmp/bmp_source.h"
#include "framework/bmp/detail/axis.h"
#include "framework/bmp/detail/header.h"
#include "framework/bmp/pixmap.h"

// Run-length compressed pixels (8 and 4 bits). Runs and literal strings that
// pass the end of a row are cut there; rows and pixels that the data skips
// (delta, end of line, end of bitmap, data ending early) stay black. The
// stream is read forward in bounded views; only kept pixels are written.
namespace bmp {

// Writes the kept pixels into out, already allocated to columns x rows and
// zeroed. False when the source cannot be read.
bool decodeRunLength(const Header& header, Source& source, const Axis& columns, const Axis& rows, Pixmap& out);

}  // namespace bmp
