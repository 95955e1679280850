/*
 * Takes the frame off, then raises width and height separately to the controls' room.
 */
#include "outer_size.h"

QSize ClientForOuterSize(const QSize& outer, const QMargins& frame, const QSize& controls)
{
    return outer.shrunkBy(frame).expandedTo(controls);
}
