/*
 * Paints a square landscape from back to front: sky and clouds, three hills, a row of trees, then
 * five balloons. Later layers cover earlier ones, so the order of the steps decides what stands in
 * front. The hills are blended pixel by pixel because their ridges come from a formula, while the
 * trees and balloons are filled shapes. The parts of a balloon are placed and sized from its
 * centre and radius.
 */
#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "scenes.h"

namespace scenes {
namespace {

constexpr int kSize = 301;

struct Balloon {
    Vec2 centre;
    float radius;
    Rgb a, b;  // alternating gores
};

void drawBalloon(Canvas& c, const Balloon& bl)
{
    const Vec2 k = bl.centre;
    const float r = bl.radius;
    const float mouthY = k.y + r * 1.35f;
    // The lower part starts a quarter radius below the centre, where the circle's half width is
    // about 0.97 r, so the sides run on without a step.
    const Shape envelope = unite(circle(k, r), polygon({{k.x - r * 0.97f, k.y + r * 0.25f},
                                                        {k.x + r * 0.97f, k.y + r * 0.25f},
                                                        {k.x + r * 0.24f, mouthY},
                                                        {k.x - r * 0.24f, mouthY}}));
    c.fill(envelope, [&bl, k, r, mouthY](Vec2 p) {
        // Gores follow the balloon's curve: stripe by the angle seen from above.
        const float halfWidth = p.y < k.y + r * 0.25f
                                    ? std::sqrt(std::max(1.0f, r * r - (p.y - k.y) * (p.y - k.y)))
                                    : r * 0.97f - (r * 0.73f) * (p.y - k.y - r * 0.25f) / (mouthY - k.y - r * 0.25f);
        const float u = std::clamp((p.x - k.x) / std::max(halfWidth, 1.0f), -1.0f, 1.0f);
        const float angle = std::asin(u);
        // Eight equal steps of angle look narrower towards the rim, as on a real sphere. At u = 0
        // the gore is 4 and takes b; at u = 0.5 the angle is 0.52, the gore 5, and it takes a.
        const int gore = int(std::floor((angle + 1.5708f) / 3.14159f * 8));
        Rgb base = gore % 2 ? bl.a : bl.b;
        // Brightest at an angle of 0.5, right of the middle, and darker towards the mouth.
        const float shade = 0.55f + 0.45f * std::cos(angle - 0.5f) * (1 - 0.35f * clamp01((p.y - k.y) / (r * 1.4f)));
        return base * shade +
               Rgb::grey(0.25f) *
                   std::pow(clamp01(1 - length(p - (k + Vec2{-r * 0.35f, -r * 0.4f})) / (r * 0.6f)), 2.0f);
    });
    // Ropes and basket.
    const float basketTop = mouthY + r * 0.35f;
    const Rgb rope = Rgb::hex(0x4A3A2A);
    // The lower limit of 0.5 keeps the ropes of small balloons visible: a radius of 14 would give
    // 0.28.
    c.fill(capsule({k.x - r * 0.24f, mouthY}, {k.x - r * 0.16f, basketTop}, std::max(0.5f, r * 0.02f)), rope);
    c.fill(capsule({k.x + r * 0.24f, mouthY}, {k.x + r * 0.16f, basketTop}, std::max(0.5f, r * 0.02f)), rope);
    c.fill(roundRect(k.x - r * 0.18f, basketTop, k.x + r * 0.18f, basketTop + r * 0.28f, r * 0.04f),
           [basketTop, r](Vec2 p) {
               const bool weave = int((p.y - basketTop) / std::max(1.0f, r * 0.07f)) % 2;
               return weave ? Rgb::hex(0x9A6B3A) : Rgb::hex(0x7A4F28);
           });
}

}  // namespace

Image balloons()
{
    Canvas c(kSize, kSize);
    c.paint([](Vec2 p) {
        const float t = p.y / kSize;
        Rgb s = mix(Rgb::hex(0x3D8FD9), Rgb::hex(0xCFE9F7), t);
        // Noise below 0.52 leaves clear sky. The larger divisor for x stretches the clouds
        // sideways.
        const float cloud = smoothstep(0.52f, 0.7f, noise::fbm(p.x / 70, p.y / 32, 5, 5));
        return mix(s, Rgb::hex(0xFFFFFF), cloud * 0.85f);
    });

    // Rolling hills with fields.
    const struct {
        float base, amp, freq;
        uint32_t seed;
        Rgb near, far;
    } hills[] = {
        {205, 18, 90, 3, Rgb::hex(0x8DB86A), Rgb::hex(0xA7C98C)},
        {232, 20, 70, 4, Rgb::hex(0x5E9A48), Rgb::hex(0x7DB05A)},
        {262, 16, 60, 6, Rgb::hex(0x3F7D3A), Rgb::hex(0x5C9444)},
    };
    for (const auto& h : hills) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // y grows downwards, so the rising bases 205, 232 and 262 put the hills in order
                // from far to near.
                const float top = h.base - h.amp * std::sin(float(x) / h.freq + float(h.seed)) -
                                  8 * (noise::fbm(float(x) / 40, 1, h.seed, 3) - 0.5f);
                // How much of the pixel the hill covers, which smooths the ridge. With top at
                // 210.2, row 210 gets 0.3 and row 209 gets nothing.
                const float cover = clamp01(float(y) + 0.5f - top);
                if (cover <= 0)
                    continue;
                // Fields: patches of colour in slanted strips.
                const int field = int(std::floor((float(x) + float(y) * 1.7f) / 38.0f)) + int(h.seed);
                // The sum of x and 1.7 y is constant along slanted lines, so the strips lean;
                // three colours take turns.
                Rgb col = field % 3 == 0 ? h.near : field % 3 == 1 ? h.far : mix(h.near, Rgb::hex(0xD9C25A), 0.55f);
                col = col * (0.9f + 0.2f * noise::value(float(x) / 3, float(y) / 3, h.seed));
                c.at(x, y) = mix(c.at(x, y), col, cover);
            }
    }
    // A row of trees along the last hill.
    noise::Sequence seq(12);
    for (int i = 0; i < 9; ++i) {
        // Repeats the base, height, frequency and seed of the last hill, without its noise. Change
        // both together, or the trees will float or sink.
        const float x = seq.range(5, 296), y = 262 - 16 * std::sin(x / 60 + 6) + seq.range(-2, 4);
        c.fill(capsule({x, y}, {x, y + 10}, 1.3f), Rgb::hex(0x4A3020));
        c.fill(circle({x, y - 3}, seq.range(6, 9)), Rgb::hex(0x2D5E2A));
    }

    const Balloon fleet[] = {
        {{215, 62}, 44, Rgb::hex(0xE8412F), Rgb::hex(0xF7C531)},
        {{78, 110}, 36, Rgb::hex(0x2D4FB8), Rgb::hex(0xF2F2F2)},
        {{160, 175}, 20, Rgb::hex(0x7A3FA6), Rgb::hex(0x3FB59A)},
        {{40, 30}, 14, Rgb::hex(0xF07A2C), Rgb::hex(0x1F8F4F)},
        {{262, 180}, 16, Rgb::hex(0xE04A8A), Rgb::hex(0xF7E6F0)},
    };
    // The fleet is drawn by rising radius, 14, 16, 20, 36, 44, so nearer balloons cover farther
    // ones.
    for (int i = 3; i < 5; ++i)
        drawBalloon(c, fleet[i]);
    for (int i = 2; i >= 0; --i)
        drawBalloon(c, fleet[i]);
    return c.toImage();
}

}  // namespace scenes
