#pragma once
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The rules by which Placement places a window, free of any window: the
// arithmetic of centring, of outer sizes and of keeping a window on the
// monitors, and the conversion between the program's logical pixels and the
// window system's device pixels.

// The top-left corner of a window of the outer size centred in area: each
// coordinate is the area's edge + (its extent - the window's) div 2, raised
// to the area's own edge where the window is larger than the area.
QPoint centredIn(const QRect& area, const QSize& outer);

// The client's top-left corner of a window whose client of that size, with
// the window system's frame around it, is centred in area (centredIn). All in
// one kind of pixel.
QPoint centredClientIn(const QRect& area, const QSize& client, const QMargins& frame);

// The client size of a window designed by its outer size: what the frame
// leaves of the outer size, but never less than the room its controls take as
// designed (a frame taller than the design's would otherwise cut the bottom
// controls off, so the window grows by what is missing). All in one kind of
// pixel.
QSize clientForOuterSize(const QSize& outer, const QMargins& frame, const QSize& controls);

// The window manager's frame around a window as the window system reported
// it: none (null margins) while the frame is still being built. KWin puts a
// new window into a frame window of 1 by 1 pixels before it gives that frame
// its size; margins read then are negative on the right and at the bottom.
QMargins settledFrame(const QMargins& reported);

// Logical pixels, which the program and Qt place and size windows in, and
// device pixels, which the window system and its window manager count in:
// at a factor of 2 a logical pixel is a square of four device pixels. Qt
// scales a monitor's positions about its top-left corner, which is the same
// in both.
struct PixelScale {
    QPoint origin;
    qreal factor = 1;

    QPoint toDevice(const QPoint& logical) const;
    QSize toDevice(const QSize& logical) const;
    QRect toDevice(const QRect& logical) const;
    // Rounded to the nearest logical pixel.
    QPoint toLogical(const QPoint& device) const;
    QSize toLogical(const QSize& device) const;
};

// The client's rectangle of device pixels that centres a window of that
// logical client size, framed by a frame of device pixels, in the logical
// area.
QRect centredClient(const PixelScale& scale, const QRect& area, const QSize& client, const QMargins& frame);

// centredClient that keeps the frame whole in the logical work area
// (centredIn with a work area).
QRect centredClient(const PixelScale& scale, const QRect& monitor, const QRect& workArea, const QSize& client,
                    const QMargins& frame);

// clientForOuterSize for a logical outer size and controls' room and a frame
// of device pixels: the logical client size.
QSize clientForOuterSize(const PixelScale& scale, const QSize& outer, const QMargins& frame, const QSize& controls);

// The window's outer rectangle moved by the least that puts it whole in the
// area; where it is wider or taller than the area, at the area's left or top
// edge, so that its title bar and its top-left controls stay reachable.
QRect placedWhole(const QRect& outer, const QRect& area);

// The top-left corner of a window of the outer size centred on the monitor
// (centredIn) and then placed whole in its work area, the part of it that
// panels and docks leave to windows.
QPoint centredIn(const QRect& monitor, const QRect& workArea, const QSize& outer);

// How many pixels of the rectangle lie on one monitor or another; monitors
// that overlap count once.
qint64 shownPixels(const QRect& outer, const QList<QRect>& monitors);

// Whether a window whose outer rectangle is outer has lost its place with a
// change of the monitors from before to now: less of it shows than showed.
// A window that the user left across the screen's edge keeps its place for
// as long as the monitors show what they showed of it.
bool placeLost(const QRect& outer, const QList<QRect>& before, const QList<QRect>& now);

// The client size of a window whose size the program chooses, kept within
// the work area with the frame around it; never below zero. All in one kind
// of pixel.
QSize boundedClient(const QSize& client, const QMargins& frame, const QSize& workArea);

// boundedClient for a logical client size and work area and a frame of
// device pixels: the logical client size.
QSize boundedClient(const PixelScale& scale, const QSize& client, const QMargins& frame, const QSize& workArea);

// Whether a request's answer, which missed the client's position asked for
// by missed (the position asked less the one answered), took the request by
// the other gravity than it was sent by: it put the client where the frame's
// corner was asked for, or the frame's corner where the client was. A window manager does that where
// the gravity it holds for the window is not the one the window now
// publishes. All in one kind of pixel.
bool takenByTheOtherGravity(const QPoint& missed, const QMargins& frame);
