#include <algorithm>
#include <cmath>

#include "artwork.h"
#include "vga_palette.h"

namespace artwork {
namespace {

constexpr int kCell = 18;

float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The cross's pixels in an 18 x 18 cell.
bool cross(int x, int y)
{
    if (x < 0 || y < 0 || x >= kCell || y >= kCell)
        return false;
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    const float d = std::min(segmentDistance(px, py, 4.5f, 4.0f, 13.5f, 13.0f),
                             segmentDistance(px, py, 13.5f, 4.0f, 4.5f, 13.0f));
    return d < 1.75f;
}

}  // namespace

IndexedImage exitGlyph()
{
    IndexedImage g;
    g.width = 2 * kCell;
    g.height = kCell;
    g.palette = vga::palette();
    g.indices.assign(size_t(g.width) * size_t(g.height), vga::index(vga::kOlive));
    auto set = [&g](int x, int y, uint32_t colour) {
        g.indices[size_t(y) * size_t(g.width) + size_t(x)] = vga::index(colour);
    };
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Normal: red, shaded dark red along its lower right edges.
            if (cross(x, y))
                set(x, y, cross(x + 1, y + 1) ? vga::kRed : vga::kMaroon);
            // Disabled: grey with a white highlight below and to the right, as if embossed.
            if (cross(x - 1, y - 1) && !cross(x, y))
                set(kCell + x, y, vga::kWhite);
            if (cross(x, y))
                set(kCell + x, y, vga::kGrey);
        }
    return g;
}

}  // namespace artwork
