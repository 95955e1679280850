/*
 * Asks Qt for the connection anew at each call and stores nothing.
 */
#include "framework/qt/desktop/x11_connection.h"

#include <QGuiApplication>

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
