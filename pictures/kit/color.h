/*
 * Converts colours between packed 0x00RRGGBB words and float channels and blends them in between.
 * hex and unpack lead in, and pack leads out through toByte, which clamps and rounds. The
 * operators and mix do not clamp, so intermediate results may leave 0..1.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// A colour with channels in 0..1, linear blends only (the pictures are
// designed in display values, so no gamma handling is wanted).
struct Rgb {
    float r = 0, g = 0, b = 0;

    static constexpr Rgb hex(uint32_t v)
    {
        return {float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f};
    }
    static constexpr Rgb grey(float v) { return {v, v, v}; }

    friend constexpr Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
    friend constexpr Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
    friend constexpr Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
    friend constexpr Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
};

inline Rgb mix(Rgb a, Rgb b, float t)
{
    return a + (b - a) * t;
}

inline float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Eases from 0 at e0 to 1 at e1, which must differ. A quarter of the way gives 0.0625 * 2.5 =
// 0.15625.
inline float smoothstep(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

inline uint8_t toByte(float v)
{
    // Rounding to nearest lets a byte survive the trip through hex and back; truncation could lose
    // one.
    return uint8_t(std::lround(clamp01(v) * 255.0f));
}

// 0x00RRGGBB.
inline uint32_t pack(Rgb c)
{
    return (uint32_t(toByte(c.r)) << 16) | (uint32_t(toByte(c.g)) << 8) | toByte(c.b);
}

inline Rgb unpack(uint32_t v)
{
    return Rgb::hex(v & 0xFFFFFF);
}

// Colour of a hue in 0..1 (wraps), saturation and value in 0..1.
inline Rgb hsv(float h, float s, float v)
{
    // Subtracting the floor wraps the hue: 1.25 and -0.75 both become 0.25, which scales to 1.5,
    // halfway through sector 1.
    h = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue can round up to exactly 6 above; the remainder brings it back to sector
    // 0.
    const int i = int(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}
