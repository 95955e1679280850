#pragma once
#include <QIcon>
#include <QString>

// The images of a Windows icon file built into the program, each at its own
// size, read by the graphics layer's icon reader with their transparency; a
// null icon when the resource is missing or holds no readable image. Needs
// none of Qt's image-format plugins.
QIcon loadResourceIcon(const QString& resource);
