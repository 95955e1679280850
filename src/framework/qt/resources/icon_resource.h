#pragma once
#include <QIcon>
#include <QString>

// The first image of a Windows icon file built into the program, decoded by
// our own bitmap reader with its transparency mask; a null icon when the
// resource is missing or damaged. Needs none of Qt's image-format plugins.
QIcon LoadResourceIcon(const QString& resource);
