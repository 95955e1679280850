#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the program's windows open: centred on "the screen", which is the
// primary monitor wherever it lies on the desktop, so that all of a game's
// windows open on one monitor.

// The primary monitor's rectangle on the desktop; empty when there is none.
QRect CentringScreen();

// The top-left corner of a window of the outer size centred in area: each
// coordinate is the area's edge + (its extent - the window's) div 2, raised
// to the area's own edge where the window is larger than the area.
QPoint CentredIn(const QRect& area, const QSize& outer);

// The client's top-left corner of a window whose client of that size, with
// the window system's frame around it, is centred in area (CentredIn).
QPoint CentredClientIn(const QRect& area, const QSize& client, const QMargins& frame);

// Moves a top-level window so that its outer rectangle, frame included, is
// centred on the screen. Nothing happens when there is no screen.
void CentreOnScreen(QWidget* window);

// CentreOnScreen now, and again whenever the frame that the window manager
// puts around the window changes while it is shown: a window is centred as it
// is shown, when its frame is not known yet.
void CentreOnScreenWhenFramed(QWidget* window);
