/*
 * Builds an ellipse as one-pixel-high spans and applies regions to widgets as masks. The caller
 * owns a created region until SetWindowRgn takes it over.
 */
#include "region.h"

#include <cmath>
#include <memory>

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return nullptr;
    const double cx = (double(left) + right) / 2, cy = (double(top) + bottom) / 2;
    const double a = (double(right) - left) / 2, b = (double(bottom) - top) / 2;
    auto region = std::make_unique<QRegion>();
    for (int y = top; y < bottom; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        // Half the ellipse's width at the row's centre. For the box 0, 0, 4, 4, row 0 has reach
        // 1.32 and spans pixels 1 to 2; row 1 has 1.94 and spans 0 to 3.
        const double reach = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // Pixel x is inside when |x + 0.5 - cx| < reach.
        const int first = int(std::floor(cx - reach - 0.5)) + 1;
        const int last = int(std::ceil(cx + reach - 0.5)) - 1;
        if (first <= last)
            *region += QRect(first, y, last - first + 1, 1);
    }
    return region.release();
}

int SetWindowRgn(HWND window, HRGN region, bool redraw)
{
    // Owned from here on, so the region is freed on every return, even for a null window.
    const std::unique_ptr<QRegion> owned(region);
    if (!window)
        return 0;
    if (owned)
        window->setMask(*owned);
    else
        window->clearMask();
    if (redraw)
        window->update();
    return 1;
}
