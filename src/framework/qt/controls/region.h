#pragma once
#include <QRegion>

#include "framework/qt/controls/tform.h"

// A region of window pixels. The program holds it only until it hands it to
// SetWindowRgn, which takes it over.
using HRGN = QRegion*;

// A new region holding the ellipse inscribed in the rectangle from
// (left, top) to (right, bottom), right and bottom exclusive: the pixels
// whose centres lie inside the ellipse. Null for an empty rectangle.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);

// From then on the window is drawn, and takes mouse input, only within the
// region (a null region gives it back all its pixels): outside it the window
// is cut away, or where the window system does not cut, transparent
// (shapeWindow). Set it before the window is first shown. Takes over the
// region and redraws the window when redraw is set. Returns nonzero on
// success.
int SetWindowRgn(HWND window, HRGN region, bool redraw);
