#pragma once
#include <QSize>

// The program draws at a whole scale factor, so that the pictures' pixels
// are repeated, never blurred: the nearest to the desktop's, but never one
// at which the main window does not fit on the primary monitor, where it
// opens. A factor that the user sets with QT_SCALE_FACTOR multiplies what is
// left of the desktop's; where it does not fit even on its own, it is used as
// given. Factors set for each screen (QT_SCREEN_SCALE_FACTORS) are used as
// given.

// Asks Qt for the desktop's factor rounded to the nearest whole number.
// Takes effect when the window system starts.
void useWholeScaleFactors();

// The factor that the user sets with QT_SCALE_FACTOR, which Qt multiplies the
// desktop's by; 1 where none is set, or none that Qt takes.
qreal userScaleFactor();

// The largest whole factor no greater than desktop at which a window of the
// designed size, scaled by the user's factor too, fits on a monitor of the
// given size in device pixels; 1 when none does.
int fittingScaleFactor(int desktop, const QSize& monitor, const QSize& designed, qreal user = 1);

// The factor at which the running window system must start again so that a
// window of the designed size fits on the primary monitor: the desktop's
// lowered until it fits, times the user's; 0 when the factor it runs at
// serves, when the user set a factor for each screen, and where the
// platform's window sizes do not grow with the factor (Wayland).
qreal refittedScaleFactor(const QSize& designed);
