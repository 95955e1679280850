/*
 * Renders a scene by following rays from an eye point through each pixel. trace() finds the
 * nearest ball or floor point, and shade() lights it, tests for shadow with a second trace() and
 * calls itself for the reflection, while rays that hit nothing take their colour from skyColour().
 * Floor colours also fade toward the horizon's sky with distance. Directions given to trace() must
 * have length 1, because its ball formula relies on it.
 */
#include <cmath>
#include <optional>

#include "canvas.h"
#include "noise.h"
#include "scenes.h"

namespace scenes {
namespace {

struct V3 {
    float x, y, z;
    friend V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend V3 operator*(V3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
};
float dot3(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The vector must not be zero, since its length is the divisor.
V3 unit(V3 a)
{
    return a * (1.0f / std::sqrt(dot3(a, a)));
}

struct Ball {
    V3 centre;
    float radius;
    Rgb colour;
    // Share of the reflected colour in the final mix, from 0 for none to 1 for a perfect mirror.
    float mirror;
};

// Each centre's height equals the radius, so every ball rests on the floor at y = 0. Keep the two
// equal when changing a size.
const Ball kBalls[] = {
    {{-1.6f, 1.0f, 6.2f}, 1.0f, Rgb::hex(0xD8342C), 0.25f}, {{0.75f, 0.75f, 5.0f}, 0.75f, Rgb::hex(0x2E6FD0), 0.3f},
    {{2.6f, 1.3f, 8.5f}, 1.3f, Rgb::hex(0xE6B422), 0.2f},   {{-0.2f, 0.45f, 3.6f}, 0.45f, Rgb::hex(0x2FA860), 0.3f},
    {{-3.2f, 0.6f, 4.4f}, 0.6f, Rgb::hex(0xB0B4BC), 0.75f}, {{0.3f, 1.6f, 11.0f}, 1.6f, Rgb::hex(0x8E44B8), 0.2f},
};
// Points from the scene toward the light, and has length 1 so that its dot product with a normal
// is the cosine between them.
const V3 kLight = unit({-0.6f, 1.0f, -0.45f});

struct Hit {
    float t;
    V3 point, normal;
    int ball;  // -1 for the floor
};

std::optional<Hit> trace(V3 o, V3 d)
{
    std::optional<Hit> best;
    for (int i = 0; i < int(std::size(kBalls)); ++i) {
        const V3 oc = o - kBalls[i].centre;
        // Solves t * t + 2bt + c = 0, the ball equation for a direction of length 1. For a ball of
        // radius 1 straight ahead at distance 5, b = -5 and c = 24, so disc = 1 and the near hit
        // is at t = 4.
        const float b = dot3(oc, d), c = dot3(oc, oc) - kBalls[i].radius * kBalls[i].radius;
        const float disc = b * b - c;
        if (disc < 0)
            continue;
        const float t = -b - std::sqrt(disc);
        // The small minimum keeps a ray that starts on a surface from hitting that surface again
        // through rounding.
        if (t > 1e-3f && (!best || t < best->t)) {
            const V3 p = o + d * t;
            best = Hit{t, p, unit(p - kBalls[i].centre), i};
        }
    }
    if (d.y < -1e-4f) {
        const float t = -o.y / d.y;
        if (t > 1e-3f && (!best || t < best->t))
            best = Hit{t, o + d * t, {0, 1, 0}, -1};
    }
    return best;
}

Rgb skyColour(V3 d)
{
    const Rgb blue = mix(Rgb::hex(0xF4D9B8), Rgb::hex(0x3D6FB0), clamp01(d.y * 2.2f + 0.1f));
    // Leaves before the divisions by d.y below, which would blow up for level rays.
    if (d.y <= 0.01f)
        return blue;
    // Clouds on a far ceiling above the scene.
    const float u = d.x / d.y, v = d.z / d.y;
    const float cloud = smoothstep(0.5f, 0.75f, noise::fbm(u * 1.6f, v * 0.9f, 17, 5));
    return mix(blue, Rgb::hex(0xFFFFFF), cloud * clamp01(d.y * 4) * 0.9f);
}

Rgb shade(V3 o, V3 d, int depth)
{
    const std::optional<Hit> hit = trace(o, d);
    if (!hit)
        return skyColour(d);
    const V3 p = hit->point, n = hit->normal;
    Rgb base;
    float mirror;
    if (hit->ball < 0) {
        // floor rounds down below zero too, so x = -0.5 falls in square -1. A plain cast would
        // give 0 and make the squares beside the axis twice as wide.
        const bool dark = (int(std::floor(p.x)) + int(std::floor(p.z))) & 1;
        base = dark ? Rgb::hex(0x2B3A4A) : Rgb::hex(0xE8E2D2);
        mirror = 0.18f;
    } else {
        base = kBalls[hit->ball].colour;
        mirror = kBalls[hit->ball].mirror;
    }
    // The start is lifted off the surface along the normal. Any hit counts, however distant, as
    // the light is a direction without a position.
    const bool shadowed = trace(p + n * 1e-3f, kLight).has_value();
    const float diffuse = shadowed ? 0.0f : std::max(0.0f, dot3(n, kLight));
    const V3 r = unit(d - n * (2 * dot3(d, n)));
    const float spec = shadowed ? 0.0f : std::pow(std::max(0.0f, dot3(r, kLight)), 60.0f);
    Rgb c = base * (0.28f + 0.72f * diffuse) + Rgb::grey(spec * 0.9f);
    // The falling depth ends the recursion; at 0 the surface keeps its own colour.
    if (depth > 0)
        c = mix(c, shade(p + n * 1e-3f, r, depth - 1), mirror);
    // Distance haze over the floor.
    if (hit->ball < 0)
        c = mix(c, skyColour({0, 0.02f, 1}), clamp01((hit->t - 6) / 40));
    return c;
}

}  // namespace

// Glossy balls on a chequered floor, ray traced with shadows and reflections.
Image spheres()
{
    constexpr int kSize = 400;
    constexpr int kSamples = 3;
    Canvas c(kSize, kSize);
    const V3 eye{0, 2.2f, -1.5f};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Rgb sum;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 1/6, 1/2 and 5/6 of the pixel, and the nine results are
                    // averaged to smooth edges.
                    const float u = ((float(x) + (float(sx) + 0.5f) / kSamples) / kSize - 0.5f) * 1.3f;
                    const float v = ((float(y) + (float(sy) + 0.5f) / kSamples) / kSize - 0.5f) * 1.3f;
                    // v is negated because rows run down while y points up; the extra -0.3 tilts
                    // the view toward the floor.
                    const V3 d = unit({u, -v - 0.3f, 1});
                    sum = sum + shade(eye, d, 2);
                }
            c.at(x, y) = sum * (1.0f / (kSamples * kSamples));
        }
    return c.toImage();
}

}  // namespace scenes
