#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include "pixmap.h"

// The bytes of a file built into the program; empty when it is missing.
QByteArray ResourceBytes(const QString& resource);

// Decodes a Windows bitmap built into the program with our own reader; an
// empty pixmap when the resource is missing or not a valid bitmap.
Pixmap LoadResourceBitmap(const QString& resource);

// A view of the pixels for drawing; it lives no longer than pixels.
QImage ImageView(const Pixmap& pixels);
