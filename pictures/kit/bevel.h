#pragma once
#include <array>
#include <vector>

#include "canvas.h"

// A square raised (or sunk) by light edges top-left and dark edges
// bottom-right, as on a game tile.
struct BevelStyle {
    Rgb light, face, dark;
    float width = 6;
};

// One flat part of a bevel: a polygon and its colour.
struct BevelPart {
    std::vector<Vec2> corners;
    Rgb colour;
};

// The face, then the top, left, bottom and right edges, painted in that order.
std::array<BevelPart, 5> bevelParts(float x0, float y0, float x1, float y1, const BevelStyle& style);

void drawBevel(Canvas& canvas, float x0, float y0, float x1, float y1, const BevelStyle& style);
