#pragma once
#include <QIcon>
#include <QString>

// The images of a Windows icon file built into the program, each at its own
// size, read by the graphics layer's icon reader with their transparency
// whenever a size is asked for; a null icon when the resource is missing or
// its directory lists no image that can be read. Needs none of Qt's
// image-format plugins.
QIcon loadResourceIcon(const QString& resource);
