#include "framework/qt/desktop/placement_rules.h"

#include <algorithm>

QPoint centredIn(const QRect& area, const QSize& outer)
{
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

QPoint centredClientIn(const QRect& area, const QSize& client, const QMargins& frame)
{
    return centredIn(area, client.grownBy(frame)) + QPoint(frame.left(), frame.top());
}

QSize clientForOuterSize(const QSize& outer, const QMargins& frame, const QSize& controls)
{
    return outer.shrunkBy(frame).expandedTo(controls);
}

QMargins settledFrame(const QMargins& reported)
{
    const bool building = reported.left() < 0 || reported.top() < 0 || reported.right() < 0 || reported.bottom() < 0;
    return building ? QMargins() : reported;
}

QPoint PixelScale::toDevice(const QPoint& logical) const
{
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

QSize clientForOuterSize(const PixelScale& scale, const QSize& outer, const QMargins& frame, const QSize& controls)
{
    return scale.toLogical(scale.toDevice(outer).shrunkBy(frame)).expandedTo(controls);
}
