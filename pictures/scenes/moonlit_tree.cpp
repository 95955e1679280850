#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "scenes.h"

namespace scenes {
namespace {

constexpr int kWidth = 333, kHeight = 300;
const Rgb kNight = Rgb::hex(0x18203A), kMoonlight = Rgb::hex(0xF3E8C4);

void branch(Canvas& c, noise::Sequence& seq, Vec2 from, float angle, float len, float width, int depth)
{
    const Vec2 to = from + Vec2{std::cos(angle), std::sin(angle)} * len;
    c.fill(capsule(from, to, width / 2), kNight);
    if (depth == 0 || width < 1.4f)
        return;
    const int forks = depth > 4 ? 2 : 3;
    for (int i = 0; i < forks; ++i) {
        const float spread = seq.range(0.25f, 0.75f) * (i % 2 ? 1.0f : -1.0f) + (i == 2 ? seq.range(-0.2f, 0.2f) : 0);
        branch(c, seq, to, angle + spread, len * seq.range(0.62f, 0.8f), width * 0.66f, depth - 1);
    }
}

}  // namespace

// Two colours only: the sky's brightness is told by a halftone screen.
Image moonlitTree()
{
    Canvas c(kWidth, kHeight);
    c.paint([](Vec2 p) {
        // A 45-degree screen of dots that grow toward the horizon.
        const float u = (p.x + p.y) / 7.0f, v = (p.x - p.y) / 7.0f;
        const float du = u - std::floor(u) - 0.5f, dv = v - std::floor(v) - 0.5f;
        const float dist = std::sqrt(du * du + dv * dv);
        const float level = smoothstep(70, 290, p.y) * 0.62f;
        return dist < level ? kMoonlight : kNight;
    });
    // Stars in the dark upper sky.
    noise::Sequence stars(3);
    for (int i = 0; i < 38; ++i) {
        const Vec2 s{stars.range(0, kWidth), stars.range(0, 150)};
        const float r = stars.range(0.8f, 1.8f);
        c.fill(circle(s, r), kMoonlight);
        if (r > 1.5f) {
            c.fill(capsule(s - Vec2{4, 0}, s + Vec2{4, 0}, 0.5f), kMoonlight);
            c.fill(capsule(s - Vec2{0, 4}, s + Vec2{0, 4}, 0.5f), kMoonlight);
        }
    }
    // The moon with its seas, and a ring of light.
    const Vec2 moon{205, 105};
    c.fill(ring(moon, 78, 2), kMoonlight);
    c.fill(circle(moon, 66), kMoonlight);
    for (const auto& [d, r] :
         {std::pair{Vec2{-22, -18}, 14.0f}, {Vec2{14, 10}, 19.0f}, {Vec2{-8, 30}, 9.0f}, {Vec2{30, -28}, 7.0f}})
        c.fill(circle(moon + d, r), [](Vec2 p) {
            // Seas in a fine screen, darker than the moon's face.
            const float u = p.x / 3.0f, v = p.y / 3.0f;
            const float du = u - std::floor(u) - 0.5f, dv = v - std::floor(v) - 0.5f;
            return du * du + dv * dv < 0.12f ? kNight : kMoonlight;
        });

    // Ground, a tree and a fence.
    c.fill(polygon({{0, 250}, {80, 236}, {170, 244}, {260, 262}, {333, 258}, {333, 300}, {0, 300}}), kNight);
    noise::Sequence seq(19);
    branch(c, seq, {112, 246}, -1.62f, 62, 15, 7);
    for (int i = 0; i < 7; ++i) {
        const float x = 236.0f + 14.0f * float(i);
        c.fill(polygon({{x, 262}, {x + 5, 252}, {x + 10, 262}, {x + 10, 290}, {x, 290}}), kNight);
    }
    c.fill(rect(232, 266, 333, 270), kNight);
    // Birds crossing the moon.
    for (const Vec2 b : {Vec2{180, 80}, Vec2{205, 64}, Vec2{226, 90}}) {
        c.fill(strokes({{{b.x - 7, b.y - 3}, {b.x - 2, b.y}, {b.x, b.y + 2}, {b.x + 2, b.y}, {b.x + 7, b.y - 3}}},
                       2.0f),
               kNight);
    }
    // Grass blades along the ground's edge, catching the light.
    for (int i = 0; i < 60; ++i) {
        const float x = seq.range(0, kWidth);
        c.fill(capsule({x, 292}, {x + seq.range(-3, 3), 280 + seq.range(0, 8)}, 0.6f), kMoonlight);
    }
    return c.toImage();
}

}  // namespace scenes
