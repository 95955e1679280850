#pragma once
#include <QImage>
#include <QString>

#include "pixmap.h"

// Decodes a Windows bitmap built into the program with our own reader; an
// empty pixmap when the resource is missing or not a valid bitmap.
Pixmap LoadResourceBitmap(const QString& resource);

// A view of the pixels for drawing; it lives no longer than pixels.
QImage ImageView(const Pixmap& pixels);
