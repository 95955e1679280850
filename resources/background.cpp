/*
 * Generates a wood texture from layered noise and reduces it to an indexed image. The shader bends
 * the x coordinate first, so that grain lines and fine fibres wander together, and the finished
 * picture then supplies its own palette.
 */
#include <cmath>
#include <stdexcept>

#include "artwork.h"
#include "canvas.h"
#include "noise.h"
#include "quantize.h"

namespace artwork {

// Dark olive-green wood: long vertical grain, slowly wandering, with
// darker late-wood lines and a little figure.
IndexedImage background()
{
    constexpr int kWidth = 1024, kHeight = 768;
    constexpr int kColours = 115;
    Canvas c(kWidth, kHeight);
    c.paint([](Vec2 p) {
        const float warp = 26 * (noise::fbm(p.x / 260, p.y / 340, 201, 4) - 0.5f);
        const float u = p.x + warp;
        const float rings = 0.5f + 0.5f * std::sin(u / 8.0f + 11 * noise::fbm(u / 150, p.y / 500, 202, 3));
        const float fine = noise::fbm(u / 1.4f, p.y / 80, 203, 3);
        const float broad = noise::fbm(u / 90, p.y / 300, 204, 3);
        // The high power leaves only narrow peaks as dark lines: 0.5 drops to about 0.004, while 1
        // stays 1.
        const float late = std::pow(rings, 8.0f);
        const Rgb light = Rgb::hex(0x44511D), dark = Rgb::hex(0x1C230B);
        Rgb wood = mix(light, dark, 0.4f + 0.3f * late + 0.45f * (fine - 0.5f));
        return wood * (0.82f + 0.36f * broad);
    });
    const Image image = c.toImage();
    const std::vector<uint32_t> palette = quantize::medianCut(image, kColours);
    // Guarantees a table of exactly 115 entries; any other size throws before an image is
    // returned.
    if (palette.size() != size_t(kColours))
        throw std::runtime_error("the background texture has too few colours for its table");
    return quantize::map(image, palette, 0.5f);
}

}  // namespace artwork
