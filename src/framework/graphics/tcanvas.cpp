#include "framework/graphics/tcanvas.h"

#include <algorithm>
#include <cstring>

#include "framework/graphics/tbitmap.h"

namespace {

// Source coordinate for destination offset i when n source pixels are
// spread over m destination pixels; for n == m it is i itself.
int64_t scaled(int64_t i, int64_t n, int64_t m)
{
    return n == m ? i : (i * n) / m;
}

}  // namespace

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    bmp::Pixmap& to = owner_.MutablePixels();
    const bmp::Pixmap& from = source.owner_.Pixels();
    const int64_t dw = dest.Width(), dh = dest.Height();
    const int64_t sw = sourceRect.Width(), sh = sourceRect.Height();
    if (to.empty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;

    // Both rectangles are in picture coordinates; a bitmap that holds part of
    // a picture keeps that part from its origin on.
    const int64_t left = int64_t(dest.Left) - owner_.Origin().x, top = int64_t(dest.Top) - owner_.Origin().y;
    const int64_t sourceLeft = int64_t(sourceRect.Left) - source.owner_.Origin().x;
    const int64_t sourceTop = int64_t(sourceRect.Top) - source.owner_.Origin().y;

    // Clip the destination to this bitmap; everything below works on
    // offsets inside dest, so no index can leave either bitmap.
    const int64_t x0 = std::max<int64_t>(0, -left);
    const int64_t y0 = std::max<int64_t>(0, -top);
    const int64_t x1 = std::min<int64_t>(dw, int64_t(to.width) - left);
    const int64_t y1 = std::min<int64_t>(dh, int64_t(to.height) - top);
    if (x0 >= x1 || y0 >= y1)
        return;

    const bool sourceEmpty = from.empty();
    const bool oneToOne = sw == dw && sh == dh;
    for (int64_t y = y0; y < y1; ++y) {
        uint32_t* out = to.row(int32_t(top + y)) + left;
        const int64_t sy = sourceTop + scaled(y, sh, dh);
        if (sourceEmpty || sy < 0 || sy >= from.height) {
            std::fill(out + x0, out + x1, bmp::kOpaqueBlack);
            continue;
        }
        const uint32_t* in = from.row(int32_t(sy));
        if (oneToOne) {
            // Split the row into the part that lies inside the source and
            // the black margins on either side of it.
            const int64_t inside0 = std::clamp<int64_t>(-sourceLeft, x0, x1);
            const int64_t inside1 = std::clamp<int64_t>(int64_t(from.width) - sourceLeft, inside0, x1);
            std::fill(out + x0, out + inside0, bmp::kOpaqueBlack);
            if (inside1 > inside0)
                std::memcpy(out + inside0, in + sourceLeft + inside0, size_t(inside1 - inside0) * sizeof(uint32_t));
            std::fill(out + inside1, out + x1, bmp::kOpaqueBlack);
            continue;
        }
        for (int64_t x = x0; x < x1; ++x) {
            const int64_t sx = sourceLeft + scaled(x, sw, dw);
            out[x] = (sx < 0 || sx >= from.width) ? bmp::kOpaqueBlack : in[sx];
        }
    }
    if (OnChange)
        OnChange();
}
