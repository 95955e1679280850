/*
 * Renders the icon design into pixels, or passes it on as SVG. draw paints the marks on an opaque
 * canvas and keeps the opacity in a separate array, taken from the outline alone. mainIcon joins
 * the two into 32-bit pixels, while mainIcon16 reduces them to palette indices and a yes-or-no
 * mask.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "artwork.h"
#include "canvas.h"
#include "icon_design.h"
#include "icon_svg.h"
#include "vga_palette.h"

namespace artwork {
namespace {

// The scalable icon's own size: the design at 256 pixels, the largest drawn.
constexpr int kSvgIconSize = 256;

// Both shaders hold copies, so they do not depend on the mark staying alive. The first branch also
// keeps an empty span out of the division below. On a span of 0 to 256, a point at y = 64 is a
// quarter of the way to the bottom colour.
Canvas::Shader shaderOf(const icon::Paint& paint)
{
    if (paint.y1 <= paint.y0)
        return [colour = paint.top](Vec2) { return colour; };
    return [paint](Vec2 p) { return mix(paint.top, paint.bottom, (p.y - paint.y0) / (paint.y1 - paint.y0)); };
}

struct Drawing {
    Canvas canvas;
    std::vector<float> alpha;
};

// The outline, the design's first mark, gives each pixel its opacity and
// colour; the other marks are painted over it.
Drawing draw(const icon::Design& design)
{
    const int size = design.size;
    Drawing d{Canvas(size, size), std::vector<float>(size_t(size) * size_t(size))};
    // Relies on at least one mark; both kinds of design start with their frame.
    const icon::Mark& outline = design.marks.front();
    // The rim's colour goes under the half-transparent edge pixels too, so no foreign colour shows
    // when the icon is blended.
    d.canvas.paint(shaderOf(outline.paint));
    const Shape outer = icon::shapeOf(outline);
    // Distance is taken at the pixel's centre and is negative inside: a centre on the edge gives
    // 0.5, one half a pixel further in gives 1.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            d.alpha[size_t(y) * size_t(size) + size_t(x)] = clamp01(0.5f -
                                                                    outer.distance({float(x) + 0.5f, float(y) + 0.5f}));
    for (size_t i = 1; i < design.marks.size(); ++i)
        d.canvas.fill(icon::shapeOf(design.marks[i]), shaderOf(design.marks[i].paint));
    return d;
}

}  // namespace

std::vector<uint32_t> mainIcon(int size)
{
    const Drawing d = draw(icon::design(size, icon::kRich));
    std::vector<uint32_t> out(d.alpha.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = size_t(y) * size_t(size) + size_t(x);
            out[i] = uint32_t(toByte(d.alpha[i])) << 24 | pack(d.canvas.at(x, y));
        }
    return out;
}

std::string mainIconSvg()
{
    return icon::toSvg(icon::design(kSvgIconSize, icon::kRich));
}

SixteenColourIcon mainIcon16()
{
    constexpr int kSize = 32;
    const Drawing d = draw(icon::design(kSize, icon::kSixteen));
    SixteenColourIcon icon;
    icon.image.width = icon.image.height = kSize;
    icon.image.palette = vga::palette();
    icon.transparent.resize(d.alpha.size());
    const std::vector<uint32_t> pal = icon.image.palette;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t i = size_t(y) * kSize + size_t(x);
            const Rgb want = d.canvas.at(x, y);
            // Picks the palette colour with the smallest squared distance, which also settles the
            // mixed colours of smoothed edges. On a tie the lower index stays.
            size_t best = 0;
            float bestDistance = 1e9f;
            for (size_t p = 0; p < pal.size(); ++p) {
                const Rgb q = unpack(pal[p]);
                const float dist = (want.r - q.r) * (want.r - q.r) + (want.g - q.g) * (want.g - q.g) +
                                   (want.b - q.b) * (want.b - q.b);
                if (dist < bestDistance)
                    bestDistance = dist, best = p;
            }
            // Transparent pixels take index 0, black. Classic icon drawing combines the colours
            // with the screen by XOR, so any other colour would alter the background there.
            icon.transparent[i] = d.alpha[i] < 0.5f;
            icon.image.indices.push_back(icon.transparent[i] ? 0 : uint8_t(best));
        }
    return icon;
}

}  // namespace artwork
