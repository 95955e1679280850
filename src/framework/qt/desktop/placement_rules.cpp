/*
 * Works out window rectangles from plain values and keeps no state. The overloads that take a
 * PixelScale turn logical sizes into device pixels first, because the frame is counted in those,
 * then apply the plain rule. Those that answer with a client size turn the result back into
 * logical pixels.
 */
#include "framework/qt/desktop/placement_rules.h"

#include <QRegion>
#include <algorithm>
#include <cmath>

QPoint centredIn(const QRect& area, const QSize& outer)
{
    // An area 1920 wide starting at x 1920 puts an 800 wide window at 1920 + 560 = 2480; a 2000
    // wide one would get -40, which is raised to 0, so it starts at 1920.
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

QPoint centredClientIn(const QRect& area, const QSize& client, const QMargins& frame)
{
    return centredIn(area, client.grownBy(frame)) + QPoint(frame.left(), frame.top());
}

QSize clientForOuterSize(const QSize& outer, const QMargins& frame, const QSize& controls)
{
    // An outer size of 640x480 with 4 pixels of frame at the sides and bottom and 24 on top leaves
    // 632x452; controls that need 632x460 raise the height to 460.
    return outer.shrunkBy(frame).expandedTo(controls);
}

QMargins settledFrame(const QMargins& reported)
{
    // One negative width discards all four, since the others were read from the same unfinished
    // frame.
    const bool building = reported.left() < 0 || reported.top() < 0 || reported.right() < 0 || reported.bottom() < 0;
    return building ? QMargins() : reported;
}

QPoint PixelScale::toDevice(const QPoint& logical) const
{
    // With origin (1920, 0) and factor 2, logical (2020, 50) becomes (2120, 100).
    return origin + (logical - origin) * factor;
}

QSize PixelScale::toDevice(const QSize& logical) const
{
    return logical * factor;
}

QRect PixelScale::toDevice(const QRect& logical) const
{
    return {toDevice(logical.topLeft()), toDevice(logical.size())};
}

QPoint PixelScale::toLogical(const QPoint& device) const
{
    return origin + (device - origin) / factor;
}

QSize PixelScale::toLogical(const QSize& device) const
{
    return device / factor;
}

QRect centredClient(const PixelScale& scale, const QRect& area, const QSize& client, const QMargins& frame)
{
    const QSize device = scale.toDevice(client);
    return {centredClientIn(scale.toDevice(area), device, frame), device};
}

QRect centredClient(const PixelScale& scale, const QRect& monitor, const QRect& workArea, const QSize& client,
                    const QMargins& frame)
{
    const QSize device = scale.toDevice(client);
    const QPoint corner = centredIn(scale.toDevice(monitor), scale.toDevice(workArea), device.grownBy(frame));
    return {corner + QPoint(frame.left(), frame.top()), device};
}

QSize clientForOuterSize(const PixelScale& scale, const QSize& outer, const QMargins& frame, const QSize& controls)
{
    return scale.toLogical(scale.toDevice(outer).shrunkBy(frame)).expandedTo(controls);
}

QRect placedWhole(const QRect& outer, const QRect& area)
{
    // QRect's right() is left + width - 1, hence the + 1. The max comes last so that the left edge
    // wins for a window wider than the area. In an area from 0 to 1919, a 400 wide window at 1800
    // moves to 1520.
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    return {QPoint(x, y), outer.size()};
}

QPoint centredIn(const QRect& monitor, const QRect& workArea, const QSize& outer)
{
    return placedWhole(QRect(centredIn(monitor, outer), outer), workArea).topLeft();
}

qint64 shownPixels(const QRect& outer, const QList<QRect>& monitors)
{
    QRegion shown;
    for (const QRect& monitor : monitors)
        shown += monitor.intersected(outer);
    qint64 pixels = 0;
    // A QRegion is made of rectangles that do not overlap, so summing them counts no pixel twice.
    for (const QRect& part : shown)
        pixels += qint64(part.width()) * part.height();
    return pixels;
}

bool placeLost(const QRect& outer, const QList<QRect>& before, const QList<QRect>& now)
{
    return shownPixels(outer, now) < shownPixels(outer, before);
}

QSize boundedClient(const QSize& client, const QMargins& frame, const QSize& workArea)
{
    return client.boundedTo(workArea.shrunkBy(frame)).expandedTo(QSize(0, 0));
}

QSize boundedClient(const PixelScale& scale, const QSize& client, const QMargins& frame, const QSize& workArea)
{
    // Rounded down: a logical pixel more would take the frame past the edge.
    const QSize device = boundedClient(scale.toDevice(client), frame, scale.toDevice(workArea));
    // An unbounded size is returned untouched, since the way back could shrink it: at factor 1.25,
    // 5 becomes 6 device pixels, and 6 / 1.25 rounds down to 4.
    return device == scale.toDevice(client)
               ? client
               : QSize(int(std::floor(device.width() / scale.factor)), int(std::floor(device.height() / scale.factor)));
}

bool takenByTheOtherGravity(const QPoint& missed, const QMargins& frame)
{
    const QPoint corner(frame.left(), frame.top());
    // Without a left or top frame both gravities give the same position, and a miss of (0, 0), by
    // size alone, would otherwise match.
    return !corner.isNull() && (missed == corner || missed == -corner);
}
