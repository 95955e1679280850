/*
 * Keeps one static application object behind the global pointer; ExeName needs Qt's application
 * object.
 */
#include "tapplication.h"

#include <QCoreApplication>

namespace {
TApplication theApplication;
}

TApplication* Application = &theApplication;

std::string TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath().toStdString();
}
