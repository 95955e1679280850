#pragma once
#include <QIcon>
#include <QString>

// The images of a Windows icon file built into the program, each at its own
// size, read with their transparency by the icon-file reader beside the
// bitmap reader (framework/bmp/icon_file.h) whenever a size is asked for; a
// null icon when the resource is missing or its directory lists no image that
// can be read. Needs none of Qt's image-format plugins.
QIcon loadResourceIcon(const QString& resource);
