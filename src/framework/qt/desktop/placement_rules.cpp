#include "placement_rules.h"

#include <algorithm>

QPoint CentredIn(const QRect& area, const QSize& outer)
{
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

QPoint CentredClientIn(const QRect& area, const QSize& client, const QMargins& frame)
{
    return CentredIn(area, client.grownBy(frame)) + QPoint(frame.left(), frame.top());
}

QSize ClientForOuterSize(const QSize& outer, const QMargins& frame, const QSize& controls)
{
    return outer.shrunkBy(frame).expandedTo(controls);
}

QMargins SettledFrame(const QMargins& reported)
{
    const bool building = reported.left() < 0 || reported.top() < 0 || reported.right() < 0 || reported.bottom() < 0;
    return building ? QMargins() : reported;
}

QPoint PixelScale::ToDevice(const QPoint& logical) const
{
    return origin + (logical - origin) * factor;
}

QSize PixelScale::ToDevice(const QSize& logical) const
{
    return logical * factor;
}

QRect PixelScale::ToDevice(const QRect& logical) const
{
    return {ToDevice(logical.topLeft()), ToDevice(logical.size())};
}

QPoint PixelScale::ToLogical(const QPoint& device) const
{
    return origin + (device - origin) / factor;
}

QSize PixelScale::ToLogical(const QSize& device) const
{
    return device / factor;
}

QPoint CentredClient(const PixelScale& scale, const QRect& area, const QSize& client, const QMargins& frame)
{
    return scale.ToLogical(CentredClientIn(scale.ToDevice(area), scale.ToDevice(client), frame));
}

QSize ClientForOuterSize(const PixelScale& scale, const QSize& outer, const QMargins& frame, const QSize& controls)
{
    return scale.ToLogical(scale.ToDevice(outer).shrunkBy(frame)).expandedTo(controls);
}
