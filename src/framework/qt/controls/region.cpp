#include "framework/qt/controls/region.h"

#include <cstdint>
#include <memory>

#include "framework/qt/desktop/window_shape.h"

// Exact in integers, in doubled coordinates around the centre: pixel (x, y)
// lies inside when u^2 h^2 + v^2 w^2 < w^2 h^2, with u = 2x + 1 - (left +
// right) and v = 2y + 1 - (top + bottom). A row's pixels run from -k to k in
// u; k changes little from one row to the next, so it is carried over.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return nullptr;
    using Wide = __int128;
    const Wide w = Wide(right) - left, h = Wide(bottom) - top;
    const Wide whole = w * w * h * h;
    const int64_t sum = int64_t(left) + right - 1;
    // u has the parity of w + 1 in every row.
    const int64_t parity = int64_t((w + 1) % 2);
    int64_t k = parity;
    auto region = std::make_unique<QRegion>();
    for (int y = top; y < bottom; ++y) {
        const Wide v = 2 * Wide(y) + 1 - (Wide(top) + bottom);
        const Wide limit = whole - v * v * w * w;
        const auto inside = [&](int64_t u) { return Wide(u) * u * h * h < limit; };
        while (inside(k + 2))
            k += 2;
        while (k >= parity && !inside(k))
            k -= 2;
        if (k < parity) {
            k = parity;
            continue;
        }
        const int first = int((sum - k) / 2), last = int((sum + k) / 2);
        *region += QRect(first, y, last - first + 1, 1);
    }
    return region.release();
}

int SetWindowRgn(HWND window, HRGN region, bool redraw)
{
    const std::unique_ptr<QRegion> owned(region);
    if (!window)
        return 0;
    if (owned)
        shapeWindow(window, *owned);
    else
        unshapeWindow(window);
    if (redraw)
        window->update();
    return 1;
}
