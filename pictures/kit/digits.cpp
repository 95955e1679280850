/*
 * Draws numbers as stroked polylines. glyph gives the centre lines of one figure on the grid, with
 * y growing downwards; strokePaths scales the figures and sets them side by side around the
 * centre; number passes the result to strokes with a width in proportion to the height.
 */
#include "digits.h"

#include <string>

namespace digits {
namespace {

using Path = std::vector<Vec2>;

// The last point of a and the first of b end up adjacent in one polyline, so a straight segment
// links them.
Path join(Path a, const Path& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Path> sixPaths()
{
    const Path bowl = arc({5, 11}, 3.7f, 3.9f, 0, 360, 32);
    const Path stem = arc({10.6f, 11.2f}, 9.3f, 9.4f, -118, -180, 16);
    return {bowl, stem};
}

std::vector<Path> rotated(std::vector<Path> paths)
{
    // A half turn about the middle of the cell: (x, y) becomes (10 - x, 16 - y).
    for (Path& p : paths)
        for (Vec2& v : p)
            v = {kCellWidth - v.x, kCellHeight - v.y};
    return paths;
}

std::vector<Path> glyph(int d)
{
    switch (d) {
    case 0:
        return {arc({5, 8}, 3.9f, 6.8f, 0, 360, 40)};
    case 1:
        return {{{2.4f, 3.6f}, {5.6f, 1.2f}, {5.6f, 14.8f}}, {{2.6f, 14.8f}, {8.6f, 14.8f}}};
    case 2:
        return {join(arc({5, 4.8f}, 3.6f, 3.6f, 200, 360 + 20, 20), Path{{1.4f, 14.8f}, {8.8f, 14.8f}})};
    case 3:
        return {{{1.6f, 1.2f}, {8.4f, 1.2f}, {4.4f, 6.6f}},
                join(Path{{4.4f, 6.6f}}, arc({5, 10.6f}, 3.9f, 4.2f, -100, 150, 24))};
    case 4:
        return {{{6.6f, 14.8f}, {6.6f, 1.2f}, {1.0f, 10.6f}, {9.2f, 10.6f}}};
    case 5:
        return {join(Path{{8.4f, 1.2f}, {2.2f, 1.2f}, {1.8f, 7.6f}}, arc({5, 10.4f}, 3.9f, 4.4f, -140, 150, 26))};
    case 6:
        return sixPaths();
    case 7:
        return {{{1.4f, 1.2f}, {8.6f, 1.2f}, {3.8f, 14.8f}}};
    case 8:
        return {arc({5, 4.5f}, 3.2f, 3.3f, 0, 360, 32), arc({5, 11.1f}, 3.8f, 3.7f, 0, 360, 32)};
    // Nine is the six turned upside down, so a change to sixPaths alters both figures.
    default:
        return rotated(sixPaths());
    }
}

}  // namespace

// Expects value to be zero or more, because each character of its text is looked up as a digit.
std::vector<Path> strokePaths(int value, Vec2 centre, float height)
{
    const std::string text = std::to_string(value);
    const float scale = height / (kCellHeight - 2.4f);  // the strokes span 1.2 .. 14.8
    // For height 68 the scale is 68 / 13.6 = 5 and each figure advances by 49 pixels; two figures
    // then start at centre.x - 49 and centre.x.
    const float advance = kCellWidth * scale * 0.98f;
    const float total = advance * float(text.size());
    std::vector<Path> all;
    for (size_t i = 0; i < text.size(); ++i) {
        const float left = centre.x - total / 2 + advance * float(i);
        const float top = centre.y - kCellHeight * scale / 2;
        for (Path p : glyph(text[i] - '0')) {
            for (Vec2& v : p)
                v = {left + v.x * scale, top + v.y * scale};
            all.push_back(std::move(p));
        }
    }
    return all;
}

Shape number(int value, Vec2 centre, float height, float weight)
{
    return strokes(strokePaths(value, centre, height), height * weight);
}

}  // namespace digits
