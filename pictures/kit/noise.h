#pragma once
#include <cstdint>

// Deterministic noise: the same seed gives the same picture on every
// machine (no library random distributions, whose results may differ).
namespace noise {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed);
// A value in [0, 1) for the integer point.
float random(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1].
float value(float x, float y, uint32_t seed);
// Sum of octaves of value noise, in [0, 1].
float fbm(float x, float y, uint32_t seed, int octaves = 5);

// A small sequential generator for placing things.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    float uniform();                  // [0, 1)
    float range(float lo, float hi);  // [lo, hi)

private:
    uint32_t state_;
};

}  // namespace noise
