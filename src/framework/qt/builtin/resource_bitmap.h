#pragma once
#include <QByteArray>
#include <QString>

#include "framework/bmp/pixmap.h"

// The bytes of a file built into the program; empty when it is missing.
QByteArray resourceBytes(const QString& resource);

// Decodes a Windows bitmap built into the program with our own reader; an
// empty pixmap when the resource is missing or not a valid bitmap.
bmp::Pixmap loadResourceBitmap(const QString& resource);
