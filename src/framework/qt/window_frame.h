#pragma once
#include <QMargins>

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
