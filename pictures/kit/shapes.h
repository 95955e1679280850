#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// Shapes as signed distance functions: negative inside, in pixels. The
// canvas turns the distance into anti-aliased coverage.
struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
};

inline float dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a)
{
    return std::sqrt(dot(a, a));
}

struct Box {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    Box grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

struct Shape {
    std::function<float(Vec2)> distance;
    Box bounds;  // the shape lies inside it
};

Shape circle(Vec2 c, float r);
Shape ellipse(Vec2 c, float rx, float ry);
Shape rect(float x0, float y0, float x1, float y1);
Shape roundRect(float x0, float y0, float x1, float y1, float radius);
Shape capsule(Vec2 a, Vec2 b, float r);
Shape polygon(std::vector<Vec2> points);
Shape ring(Vec2 c, float r, float width);

// Boolean combinations.
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape outline(Shape a, float width);  // a band of the given width along the edge

// A polyline of round-capped strokes, as for lettering.
Shape strokes(const std::vector<std::vector<Vec2>>& paths, float width);

// Points along an arc; angles in degrees, y pointing down, so increasing
// angles run clockwise on screen.
std::vector<Vec2> arc(Vec2 c, float rx, float ry, float fromDeg, float toDeg, int steps = 24);
