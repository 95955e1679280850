/*
 * Builds shapes as a distance function paired with a bounding box. The distance functions hold
 * their own copies of the parameters, so a Shape can outlive whatever it was made from. The
 * combining functions take over the distance functions of their parts and work out a new box from
 * the old ones, so nested calls form a tree that is evaluated for one point at a time.
 */
#include "shapes.h"

#include <limits>

namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = dot(ba, ba);
    // The nearest point lies at fraction h along the segment; clamping makes points past an end
    // measure to that end. From (0,0) to (10,0), the point (13,4) gives 1.3, clamped to 1, and a
    // distance of 5. A segment of no length counts as the point a.
    const float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return length(pa - ba * h);
}

Box unionBox(Box a, Box b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box intersectBox(Box a, Box b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

Shape circle(Vec2 c, float r)
{
    return {[c, r](Vec2 p) { return length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape ellipse(Vec2 c, float rx, float ry)
{
    // Distance scaled by the gradient length: exact enough for a one-pixel edge.
    return {[c, rx, ry](Vec2 p) {
                const float x = (p.x - c.x) / rx, y = (p.y - c.y) / ry;
                const float f = std::sqrt(x * x + y * y);
                const float gx = x / rx, gy = y / ry;
                const float g = std::sqrt(gx * gx + gy * gy);
                // f is 1 on the edge. With radii 20 and 10, a point 22 to the right has f = 1.1
                // and g = 0.055, which gives 2 pixels. At the centre g is 0, so the smaller radius
                // stands in.
                return g > 1e-6f ? (f - 1.0f) * f / g : -std::min(rx, ry);
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape rect(float x0, float y0, float x1, float y1)
{
    return roundRect(x0, y0, x1, y1, 0);
}

Shape roundRect(float x0, float y0, float x1, float y1, float radius)
{
    const Vec2 c{(x0 + x1) / 2, (y0 + y1) / 2};
    // The core box is shrunk by the radius, which the distance gives back at the end; that rounds
    // the corners. A box 100 by 40 with radius 10 has a core of half size 40 by 10, and its sharp
    // corner ends up 4.1 pixels outside.
    const Vec2 half{(x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius};
    return {[c, half, radius](Vec2 p) {
                const float qx = std::abs(p.x - c.x) - half.x, qy = std::abs(p.y - c.y) - half.y;
                const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            {x0, y0, x1, y1}};
}

Shape capsule(Vec2 a, Vec2 b, float r)
{
    return {[a, b, r](Vec2 p) { return segmentDistance(p, a, b) - r; },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

Shape polygon(std::vector<Vec2> v)
{
    // Starts inside out, so the first point sets all four sides.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2& q : v)
        box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x), std::max(box.y1, q.y)};
    return {[v](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                bool inside = false;
                // j trails i and starts at the last point, which closes the outline without
                // repeating a point.
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    d = std::min(d, segmentDistance(p, v[j], v[i]));
                    // Each edge crossed to the right of p flips inside. The strict comparison on
                    // both ends counts a shared corner once and skips level edges, so the division
                    // below is never by zero.
                    if (((v[i].y > p.y) != (v[j].y > p.y)) &&
                        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            box};
}

Shape ring(Vec2 c, float r, float width)
{
    // The radius runs along the middle of the band: 26 with width 8 covers 22 to 30.
    return outline(circle(c, r), width);
}

Shape unite(Shape a, Shape b)
{
    const Box box = unionBox(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::min(a(p), b(p)); }, box};
}

Shape subtract(Shape a, Shape b)
{
    const Box box = a.bounds;
    // Negating b swaps its inside and outside. Cutting away cannot enlarge a, so its box still
    // holds.
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), -b(p)); }, box};
}

Shape intersect(Shape a, Shape b)
{
    const Box box = intersectBox(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), b(p)); }, box};
}

Shape outline(Shape a, float width)
{
    const Box box = a.bounds.grown(width / 2);
    return {[a = std::move(a.distance), width](Vec2 p) { return std::abs(a(p)) - width / 2; }, box};
}

Shape strokes(const std::vector<std::vector<Vec2>>& paths, float width)
{
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& path : paths)
        for (const Vec2& q : path)
            box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x), std::max(box.y1, q.y)};
    const float r = width / 2;
    return {[paths, r](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (const auto& path : paths) {
                    // A path of one point has no segment and becomes a round dot.
                    if (path.size() == 1)
                        d = std::min(d, length(p - path[0]));
                    for (size_t i = 1; i < path.size(); ++i)
                        d = std::min(d, segmentDistance(p, path[i - 1], path[i]));
                }
                return d - r;
            },
            box.grown(r)};
}

std::vector<Vec2> arc(Vec2 c, float rx, float ry, float fromDeg, float toDeg, int steps)
{
    std::vector<Vec2> points;
    // Yields steps + 1 points with both ends included, so steps must be at least 1. From 0 to 90
    // degrees in 2 steps gives 0, 45 and 90.
    for (int i = 0; i <= steps; ++i) {
        const float t = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * 3.14159265f / 180.0f;
        points.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return points;
}
