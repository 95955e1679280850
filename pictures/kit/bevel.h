#pragma once
#include "canvas.h"

// A square raised (or sunk) by light edges top-left and dark edges
// bottom-right, as on a game tile.
struct BevelStyle {
    Rgb light, face, dark;
    float width = 6;
};

void drawBevel(Canvas& canvas, float x0, float y0, float x1, float y1, const BevelStyle& style);
