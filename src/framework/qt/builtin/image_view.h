#pragma once
#include <QImage>

#include "framework/bmp/pixmap.h"

// A view of the pixels for drawing, without a copy; it lives no longer than
// pixels. Null for an empty pixmap.
QImage imageView(const bmp::Pixmap& pixels);
