/*
 * Reads a window's frame margins through its QWindow, with null margins when there is no QWindow
 * yet or a side is negative.
 */
#include "window_frame.h"

#include <QWidget>
#include <QWindow>

QMargins SettledFrame(const QMargins& reported)
{
    const bool building = reported.left() < 0 || reported.top() < 0 || reported.right() < 0 || reported.bottom() < 0;
    return building ? QMargins() : reported;
}

QMargins WindowFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? SettledFrame(handle->frameMargins()) : QMargins();
}
