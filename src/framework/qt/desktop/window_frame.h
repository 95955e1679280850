#pragma once
#include <QMargins>
#include <QObject>
#include <functional>
#include <memory>

class QWidget;

// The reading of a top-level window's frame, for Placement, which is its one
// user. Widths are device pixels, as the window system counts them.

// The frame around the window as the window system now reports it, settled
// or not (SettledFrame tells): on X, the widths that the window manager
// publishes (_NET_FRAME_EXTENTS), and where it publishes none (i3, no window
// manager), those of the frame window that holds the client; elsewhere, Qt's
// frame margins. None for a window that is not on the screen yet.
QMargins reportedFrame(const QWidget* window);

// Calls published, once the window system's events in hand are handled,
// whenever the window manager publishes a frame for the window (on X, a
// change of _NET_FRAME_EXTENTS), for as long as the returned object lives;
// null where no window manager can publish one.
std::unique_ptr<QObject> onFramePublished(const QWidget* window, std::function<void()> published);
