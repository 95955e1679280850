#pragma once
#include <functional>
#include <vector>

#include "color.h"
#include "image.h"
#include "shapes.h"

// A floating-point drawing surface. Shapes are painted with anti-aliased
// edges, either in one colour or with a colour computed per pixel.
class Canvas {
public:
    using Shader = std::function<Rgb(Vec2)>;

    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    Rgb& at(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    const Rgb& at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    // Sets every pixel from the shader, evaluated at the pixel's centre.
    void paint(const Shader& shader);
    void fill(const Shape& shape, Rgb colour, float opacity = 1.0f);
    void fill(const Shape& shape, const Shader& shader, float opacity = 1.0f);
    // A soft shadow or glow: coverage fades over `softness` pixels outside the edge.
    void blur(const Shape& shape, Rgb colour, float softness, float opacity);

    Image toImage() const;

private:
    void cover(const Box& box, const std::function<float(Vec2)>& coverage, const Shader& shader, float opacity);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};
