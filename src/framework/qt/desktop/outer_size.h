#pragma once
#include <QMargins>
#include <QSize>

// The client size of a form designed by its outer size: what the window
// system's frame leaves of the outer size, but never less than the room its
// controls take as designed (a frame taller than the design's would otherwise
// cut the bottom controls off, so the window grows by what is missing).
QSize ClientForOuterSize(const QSize& outer, const QMargins& frame, const QSize& controls);
