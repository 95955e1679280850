/*
 * Derives its noise from unsigned arithmetic, which wraps identically everywhere. hash scrambles a
 * grid point and a seed, random scales that to a fraction, value blends the four surrounding grid
 * points, and fbm adds up value at rising frequencies. Sequence is separate: each draw advances
 * its state, so the order of calls decides the results.
 */
#include "noise.h"

#include <cmath>

namespace noise {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = seed * 0x27d4eb2du ^ x * 0x85ebca6bu ^ y * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float random(int x, int y, uint32_t seed)
{
    // Dropping 8 bits leaves 24, which a float holds exactly, so the quotient stays below 1.
    return float(hash(uint32_t(x), uint32_t(y), seed) >> 8) / 16777216.0f;
}

float value(float x, float y, uint32_t seed)
{
    // floor, unlike a plain cast, keeps cells even below zero: -0.5 lies in cell -1 at fraction
    // 0.5.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = random(ix, iy, seed), b = random(ix + 1, iy, seed);
    const float c = random(ix, iy + 1, seed), d = random(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x, y, seed + uint32_t(i) * 131u) * amplitude;
        total += amplitude;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.7f;
        amplitude *= 0.5f;
    }
    // Dividing by the summed weights, 0.75 for two octaves, keeps the range independent of
    // octaves, which must be at least 1.
    return sum / total;
}

uint32_t Sequence::next()
{
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Sequence::uniform()
{
    return float(next() >> 8) / 16777216.0f;
}

float Sequence::range(float lo, float hi)
{
    return lo + (hi - lo) * uniform();
}

}  // namespace noise
