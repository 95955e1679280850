#pragma once
#include <QMargins>
#include <QObject>
#include <functional>
#include <memory>

class QWidget;

// The window manager's frame around a top-level window, as the window system
// last reported it: none (null margins) before the window is framed, and none
// while the frame is still being built. KWin puts a new window into a frame
// window of 1 by 1 pixels before it gives that frame its size, and margins
// read then are negative on the right and at the bottom: they belong to no
// frame a user sees.
QMargins SettledFrame(const QMargins& reported);

// The frame that the window manager publishes for the window on X
// (_NET_FRAME_EXTENTS), and where it publishes none (i3, no window manager),
// SettledFrame of the window's frame margins as Qt reads them; none for a
// window that is not on the screen yet.
QMargins WindowFrame(const QWidget* window);

// Calls published, once the window system's events in hand are handled,
// whenever the window manager publishes a frame for the window (on X, a
// change of _NET_FRAME_EXTENTS), for as long as the returned object lives;
// null where no window manager can publish one.
std::unique_ptr<QObject> OnFramePublished(QWidget* window, std::function<void()> published);
