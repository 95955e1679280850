/*
 * Paints an underwater scene from back to front: water with light, sand, rocks, weed, corals, fish
 * and bubbles, each covering what lies beneath it. The background and the sand are computed per
 * pixel, while the rest is built from filled shapes. Weed, corals and the yellow discs on the sand
 * draw from one shared random sequence, so an added or removed draw changes everything taken from
 * it afterwards. Fish and bubbles use fixed numbers and are unaffected.
 */
#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "scenes.h"

namespace scenes {
namespace {

constexpr int kSize = 300;

void fish(Canvas& c, Vec2 at, float s, bool left, Rgb body, Rgb stripe)
{
    // Multiplying an x offset by dir mirrors it: the tail goes behind and the eye ahead. For the
    // fish at x = 218 with s = 1.1 facing left, the tail starts at 233.4, to the right of its
    // centre.
    const float dir = left ? -1.0f : 1.0f;
    const Shape tail = polygon(
        {at + Vec2{-dir * 14 * s, 0}, at + Vec2{-dir * 24 * s, -8 * s}, at + Vec2{-dir * 24 * s, 8 * s}});
    // Filled before the body, whose half length of 16 overlaps the tail's tip at 14 and hides the
    // joint.
    c.fill(tail, body * 0.85f);
    const Shape b = ellipse(at, 16 * s, 8 * s);
    c.fill(b, body);
    // The bar is taller than the body, 9 against 8 each way, and the intersection trims it to the
    // body's curve.
    c.fill(intersect(b, rect(at.x - 2 * s, at.y - 9 * s, at.x + 2 * s, at.y + 9 * s)), stripe);
    c.fill(intersect(b, rect(at.x - dir * 9 * s - 1.5f * s, at.y - 9 * s, at.x - dir * 9 * s + 1.5f * s, at.y + 9 * s)),
           stripe);
    c.fill(polygon({at + Vec2{-6 * s, -7 * s}, at + Vec2{4 * s, -7 * s}, at + Vec2{-2 * s, -12 * s}}), body * 0.9f);
    c.fill(circle(at + Vec2{dir * 9 * s, -2 * s}, 2.2f * s), Rgb::hex(0xFFFFFF));
    c.fill(circle(at + Vec2{dir * 9.5f * s, -2 * s}, 1.2f * s), Rgb::hex(0x101010));
}

// Draws one limb, then calls itself for two thinner, shorter ones from its end. Depth 4 gives 31
// limbs and 16 tips, depth 3 gives 15 and 8. Angles near -1.57 point up because y grows downward.
void coral(Canvas& c, noise::Sequence& seq, Vec2 from, float angle, float len, float width, int depth, Rgb col)
{
    const Vec2 to = from + Vec2{std::cos(angle), std::sin(angle)} * len;
    c.fill(capsule(from, to, width / 2), col);
    if (depth == 0) {
        // The tip's radius is 0.7 of the width where the limb's is 0.5, so it shows as a paler
        // knob.
        c.fill(circle(to, width * 0.7f), mix(col, Rgb::hex(0xFFFFFF), 0.35f));
        return;
    }
    for (int i = 0; i < 2; ++i)
        coral(c, seq, to, angle + (i ? 1 : -1) * seq.range(0.25f, 0.6f), len * seq.range(0.65f, 0.85f), width * 0.8f,
              depth - 1, col);
}

}  // namespace

// A coral reef: light from above, fish, weed and corals on the sand.
Image reef()
{
    Canvas c(kSize, kSize);
    c.paint([](Vec2 p) {
        Rgb w = mix(Rgb::hex(0x4FC3D9), Rgb::hex(0x0B3B6E), p.y / kSize);
        // Shafts of light slanting down from the surface.
        const float shaft = noise::fbm((p.x + p.y * 0.35f) / 26.0f, 0.3f, 8, 3);
        // The noise depends only on x + 0.35 y, so it is constant along slanting lines: 100
        // further down, a shaft has moved 35 to the left. The last factor fades the light to
        // nothing at the bottom.
        w = mix(w, Rgb::hex(0xCFF5FF), smoothstep(0.55f, 0.75f, shaft) * 0.35f * (1 - p.y / kSize));
        // The rippling surface at the very top.
        const float surface = noise::fbm(p.x / 18, p.y / 5, 9, 3);
        return mix(w, Rgb::hex(0xE6FCFF), smoothstep(0.6f, 0.8f, surface) * (1 - smoothstep(0, 28, p.y)));
    });
    // Sand with a few rocks.
    c.fill(
        rect(0, 0, kSize, kSize),
        [](Vec2 p) { return Rgb::hex(0xD9C28E) * (0.85f + 0.2f * noise::value(p.x / 2, p.y / 2, 4)); }, 0.0f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float top = 248 + 10 * std::sin(float(x) / 45) + 6 * noise::fbm(float(x) / 30, 2, 5, 3);
            // Share of the pixel covered by sand, which smooths the edge. With top at 250.3, row
            // 249 gets 0, row 250 gets 0.2 and row 251 gets 1.
            const float cover = clamp01(float(y) + 0.5f - top);
            if (cover > 0) {
                const Rgb sand = Rgb::hex(0xD9C28E) * (0.82f + 0.22f * noise::value(float(x) / 2, float(y) / 2, 4));
                c.at(x, y) = mix(c.at(x, y), sand, cover);
            }
        }
    c.fill(ellipse({232, 262}, 40, 22), Rgb::hex(0x5D5E6E));
    c.fill(ellipse({222, 252}, 26, 12), Rgb::hex(0x74768A));
    c.fill(ellipse({40, 270}, 30, 15), Rgb::hex(0x6A5E5A));

    noise::Sequence seq(31);
    // Swaying weed.
    for (int i = 0; i < 7; ++i) {
        const float x = seq.range(90, 200), h = seq.range(80, 150);
        std::vector<Vec2> stem;
        // Multiplying the sway by t keeps the root fixed at x and lets the top swing furthest;
        // adding i gives each stem its own phase.
        for (int k = 0; k <= 16; ++k) {
            const float t = float(k) / 16;
            stem.push_back({x + 10 * std::sin(t * 5 + float(i)) * t, 262 - h * t});
        }
        c.fill(strokes({stem}, seq.range(4, 7)), mix(Rgb::hex(0x2E8A3E), Rgb::hex(0x7AC04A), seq.uniform()));
    }
    // Corals.
    coral(c, seq, {40, 262}, -1.57f, 38, 9, 4, Rgb::hex(0xE8607A));
    coral(c, seq, {262, 250}, -1.7f, 30, 8, 4, Rgb::hex(0xF59A3A));
    coral(c, seq, {200, 270}, -1.45f, 20, 6, 3, Rgb::hex(0xB055C8));
    for (int i = 0; i < 5; ++i) {
        const Vec2 fan{seq.range(0, 300), seq.range(272, 296)};
        c.fill(circle(fan, seq.range(5, 9)), Rgb::hex(0xF2D04A));
    }

    fish(c, {86, 90}, 1.4f, false, Rgb::hex(0xF27A1A), Rgb::hex(0xFFFFFF));
    fish(c, {218, 60}, 1.1f, true, Rgb::hex(0xF5D020), Rgb::hex(0x2050A0));
    fish(c, {240, 170}, 1.6f, true, Rgb::hex(0x3070E0), Rgb::hex(0xF5D020));
    fish(c, {60, 190}, 0.9f, false, Rgb::hex(0xE0408A), Rgb::hex(0xFFE0F0));
    // A small shoal in two rows of three, with odd fish 4 lower to break the grid: i = 5 lands at
    // (164, 143).
    for (int i = 0; i < 6; ++i)
        fish(c, {140.0f + 12.0f * float(i % 3), 130.0f + 9.0f * float(i / 3) + float(i % 2) * 4}, 0.45f, false,
             Rgb::hex(0xC0D8E8), Rgb::hex(0x4A6A8A));
    // Rising bubbles.
    for (int i = 0; i < 14; ++i) {
        // Each bubble sits 16 above the last, from y = 235 up to 27, and the sine shifts it
        // sideways by at most 8.
        const Vec2 b{255 + 8 * std::sin(float(i)), 235 - 16 * float(i)};
        c.fill(outline(circle(b, 2 + float(i % 3)), 1.2f), Rgb::hex(0xE8FBFF), 0.8f);
    }
    return c.toImage();
}

}  // namespace scenes
