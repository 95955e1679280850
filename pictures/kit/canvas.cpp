/*
 * Paints shapes in floating-point colour, sampling each pixel at its centre, and packs the result
 * into an Image at the end. Both fills and the blur turn a shape's signed distance into a coverage
 * and pass it to cover, which blends over what is already there, so the order of calls matters.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

void Canvas::paint(const Shader& shader)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            at(x, y) = shader({float(x) + 0.5f, float(y) + 0.5f});
}

void Canvas::cover(const Box& box, const std::function<float(Vec2)>& coverage, const Shader& shader, float opacity)
{
    // The box is widened for edge pixels and clipped to the canvas; x from 10.2 to 20.3 visits
    // columns 9 to 22.
    const int x0 = std::max(0, int(std::floor(box.x0)) - 1), y0 = std::max(0, int(std::floor(box.y0)) - 1);
    const int x1 = std::min(width_, int(std::ceil(box.x1)) + 2), y1 = std::min(height_, int(std::ceil(box.y1)) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float a = coverage(p) * opacity;
            if (a <= 0)
                continue;
            Rgb& dst = at(x, y);
            dst = mix(dst, shader(p), std::min(a, 1.0f));
        }
}

void Canvas::fill(const Shape& shape, Rgb colour, float opacity)
{
    const Shader flat = [colour](Vec2) { return colour; };
    fill(shape, flat, opacity);
}

void Canvas::fill(const Shape& shape, const Shader& shader, float opacity)
{
    const auto& d = shape.distance;
    // Coverage ramps over one pixel: distance -0.5 gives 1, 0 gives 0.5, 0.5 gives 0.
    const auto inside = [&d](Vec2 p) { return clamp01(0.5f - d(p)); };
    cover(shape.bounds, inside, shader, opacity);
}

void Canvas::blur(const Shape& shape, Rgb colour, float softness, float opacity)
{
    const auto& d = shape.distance;
    cover(
        shape.bounds.grown(softness),
        [&d, softness](Vec2 p) { return 1.0f - smoothstep(-softness * 0.3f, softness, d(p)); },
        [colour](Vec2) { return colour; }, opacity);
}

Image Canvas::toImage() const
{
    Image image(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i)
        image.pixels[i] = pack(pixels_[i]);
    return image;
}
