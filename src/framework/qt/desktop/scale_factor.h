#pragma once
#include <QSize>

// The program draws at a whole scale factor, so that the pictures' pixels
// are repeated, never blurred: the nearest to the desktop's, but never one
// at which the main window does not fit on the primary monitor, where it
// opens. A factor that the user sets (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS)
// is used as given.

// Asks Qt for the desktop's factor rounded to the nearest whole number.
// Takes effect when the window system starts.
void UseWholeScaleFactors();

// The largest whole factor no greater than desktop at which a window of the
// designed size fits on a monitor of the given size in device pixels; 1 when
// none does.
int FittingScaleFactor(int desktop, const QSize& monitor, const QSize& designed);

// The whole factor at which the running window system must start again so
// that a window of the designed size fits on the primary monitor; 0 when the
// factor it runs at serves, when the user set the factor, and where the
// platform's window sizes do not grow with the factor (Wayland).
int RefittedScaleFactor(const QSize& designed);
