/*
 * Paints a sunset in layers: sky and sun, three mountain ranges, the lake, then the dark shores,
 * trees and boat. The lake is computed by reading back the part above the horizon, so whatever
 * should be reflected must be painted before that step; the shores, pines and boat come after it
 * and have no reflection. The sky and ridges are formulas over noise with fixed seeds.
 */
#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "scenes.h"

namespace scenes {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kHorizon = 232;
const Vec2 kSun{212, 112};

Rgb sky(Vec2 p)
{
    const float t = clamp01(p.y / kHorizon);
    // Both halves of the gradient meet in the same colour at 0.55, about y = 128, so there is no
    // seam.
    Rgb c = t < 0.55f ? mix(Rgb::hex(0x231A4A), Rgb::hex(0x8E3D78), t / 0.55f)
                      : mix(Rgb::hex(0x8E3D78), Rgb::hex(0xF59A4A), (t - 0.55f) / 0.45f);
    // Falls from 1 at the sun to about 0.37 at 110 pixels; it also picks the colour of the clouds'
    // light.
    const float glow = std::exp(-length(p - kSun) / 110.0f);
    c = mix(c, Rgb::hex(0xFFD88A), glow * 0.85f);
    // Long thin clouds lit from below.
    const float band = noise::fbm(p.x / 140.0f, p.y / 14.0f, 11, 5);
    // Clouds fade in between y 20 and 70 and out between 150 and 215, which keeps the horizon
    // clear.
    const float cloud = smoothstep(0.55f, 0.72f, band) * smoothstep(20, 70, p.y) * (1 - smoothstep(150, 215, p.y));
    const Rgb lit = mix(Rgb::hex(0xF07A6A), Rgb::hex(0xFFE0A0), glow);
    return mix(c, lit, cloud * 0.8f);
}

// Height of a mountain ridge above the horizon at x.
float ridge(float x, uint32_t seed, float base, float amplitude, float scale)
{
    // Noise of 0.5 gives the base height. With base 105, amplitude 55 and noise 0.7 the ridge is
    // 127 high, at y = 105.
    const float n = noise::fbm(x / scale, 0.5f, seed, 6);
    return base + amplitude * (n - 0.5f) * 2.0f;
}

// Colours the whole area above the horizon, not just the mountain: above the ridge the gradient
// stays at its top colour. The caller cuts the layer along the ridge, so both must use the same
// ridge values.
void mountains(Canvas& c, uint32_t seed, float base, float amplitude, float scale, Rgb top, Rgb bottom)
{
    c.fill(rect(0, 0, kWidth, kHorizon), [=](Vec2 p) {
        const float h = kHorizon - ridge(p.x, seed, base, amplitude, scale);
        const float t = clamp01((p.y - h) / (kHorizon - h + 1));
        return mix(top, bottom, t);
    });
}

}  // namespace

Image lakeSunset()
{
    Canvas c(kWidth, kHeight);
    c.paint(sky);
    c.fill(circle(kSun, 34),
           [](Vec2 p) { return mix(Rgb::hex(0xFFF4C8), Rgb::hex(0xFFC866), (p.y - kSun.y + 34) / 68); });

    // Three ranges, far to near; each is painted only above its ridge line.
    struct Range {
        uint32_t seed;
        float base, amplitude, scale;
        Rgb top, bottom;
    };
    const Range ranges[] = {
        {21, 105, 55, 170, Rgb::hex(0xB0668E), Rgb::hex(0xC9807F)},
        {22, 70, 45, 120, Rgb::hex(0x6A3C6E), Rgb::hex(0x8A4F6C)},
        {23, 34, 26, 80, Rgb::hex(0x35203F), Rgb::hex(0x48294A)},
    };
    for (const Range& r : ranges) {
        Canvas layer(kWidth, kHeight);
        mountains(layer, r.seed, r.base, r.amplitude, r.scale, r.top, r.bottom);
        for (int y = 0; y < int(kHorizon); ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float h = kHorizon - ridge(float(x) + 0.5f, r.seed, r.base, r.amplitude, r.scale);
                // The part of the pixel below the ridge. With h = 100.4, row 99 gets 0, row 100
                // gets 0.6 and row 101 gets 1.
                const float cover = clamp01(float(y) + 0.5f - h + 0.5f);
                if (cover > 0)
                    c.at(x, y) = mix(c.at(x, y), layer.at(x, y), cover);
            }
    }

    // The lake mirrors the sky and the hills, broken by ripples.
    const Canvas above = c;
    for (int y = int(kHorizon); y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float d = float(y) - kHorizon;
            // The swing grows from 4 at the horizon to about 34 at the bottom. Noise that changes
            // quickly in y and slowly in x gives flat streaks.
            const float ripple = (noise::fbm(float(x) / 60.0f, float(y) / 3.0f, 31, 4) - 0.5f) * (4 + d * 0.12f);
            const int sx = std::clamp(x + int(ripple), 0, kWidth - 1);
            // Without ripple, d = 0 reads row 231 and d = 100 reads row 141. The clamp keeps the
            // source above the horizon.
            const int sy = std::clamp(int(kHorizon - 1 - d * 0.9f + ripple * 0.5f), 0, int(kHorizon) - 1);
            Rgb m = above.at(sx, sy) * 0.78f + Rgb::hex(0x10183A) * (0.22f + 0.35f * clamp01(d / 250));
            // The sun's path of glitter across the water.
            const float dx = std::abs(float(x) - kSun.x) / (22 + d * 0.35f);
            // Dividing x by 3 gives neighbouring columns the same random value, so the sparks are
            // dashes three pixels wide.
            const float glitter = noise::random(x / 3, y, 41) > 0.72f ? 1.0f : 0.25f;
            m = mix(m, Rgb::hex(0xFFE2A0), clamp01(1 - dx) * glitter * (1 - clamp01(d / 240)) * 0.9f);
            c.at(x, y) = m;
        }

    // Dark pines on both shores.
    noise::Sequence seq(7);
    // A tier is 0.3 h tall but starts just 0.16 h below the last, so the tiers overlap into one
    // outline. The trunk begins above the lowest tier's edge.
    auto pine = [&c](float x, float baseY, float h) {
        const Rgb ink = Rgb::hex(0x120C18);
        c.fill(rect(x - 2, baseY - h * 0.2f, x + 2, baseY + 4), ink);
        for (int tier = 0; tier < 5; ++tier) {
            const float top = baseY - h + h * 0.16f * float(tier);
            const float w = h * (0.14f + 0.07f * float(tier));
            c.fill(polygon({{x, top}, {x + w, top + h * 0.3f}, {x - w, top + h * 0.3f}}), ink);
        }
    };
    c.fill(polygon({{0, 250}, {70, 242}, {140, 258}, {185, 276}, {150, 292}, {60, 306}, {0, 310}}), Rgb::hex(0x120C18));
    // Reeds along the near bank.
    c.fill(polygon({{0, 452}, {200, 462}, {420, 470}, {640, 458}, {640, 480}, {0, 480}}), Rgb::hex(0x120C18));
    for (int i = 0; i < 90; ++i) {
        const float x = seq.range(0, kWidth), h = seq.range(14, 52);
        c.fill(capsule({x, 470}, {x + seq.range(-6, 6), 470 - h}, 1.1f), Rgb::hex(0x120C18));
    }
    for (int i = 0; i < 14; ++i) {
        const float x = seq.range(0, 150);
        // The foot of the trees rises to the right with the bank: x = 100 gives 250 before the
        // random offset.
        pine(x, 262 - x * 0.12f + seq.range(0, 10), seq.range(55, 125));
    }
    // This bank goes in before its pines, which stand on its upper edge.
    c.fill(polygon({{470, 480}, {540, 300}, {600, 268}, {640, 262}, {640, 480}}), Rgb::hex(0x120C18));
    for (int i = 0; i < 10; ++i)
        pine(seq.range(530, 640), seq.range(285, 310), seq.range(60, 130));
    // A small boat on the water.
    c.fill(polygon({{250, 286}, {300, 286}, {292, 294}, {258, 294}}), Rgb::hex(0x140E1A));
    c.fill(capsule({271, 266}, {271, 286}, 1.2f), Rgb::hex(0x140E1A));
    c.fill(polygon({{272, 262}, {290, 284}, {272, 284}}), Rgb::hex(0x2A1B30));
    return c.toImage();
}

}  // namespace scenes
