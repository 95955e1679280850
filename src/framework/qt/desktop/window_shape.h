#pragma once
#include <QRegion>
#include <functional>

class QPainter;
class QWidget;

// Cuts a top-level window to a region of its pixels: from then on it is drawn,
// and takes mouse input, only within the region. The window system gets the
// region as the window's shape and input region (an X shape, a Wayland input
// region). The window is also made translucent, and nothing of it is painted
// outside the region, neither its background nor its controls as they are
// placed now: where a compositor draws windows without applying X shapes
// (Wayland compositors, and XWayland under most of them), the pixels outside
// are transparent and what lies behind shows through. Shape the window before
// it is first shown: a window that the window system has made already keeps
// the opaque pixels it was made with.
void shapeWindow(QWidget* window, const QRegion& region);

// Gives the window back all its pixels, opaque, and all of its input.
void unshapeWindow(QWidget* window);

// Calls paint once for each band of the region's rows, the painter clipped to
// the part of the region in that band. Qt spreads a drawing clipped to many
// rows (a control cut to its window's shape) over threads of its own, which
// then stay and hold memory; a band is kept below the rows at which it does.
void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& paint);
