#pragma once
#include <vector>

#include "color.h"
#include "shapes.h"

// The program icon as marks painted one over the other, so that its pixel
// images and its scalable image are drawn from one description.
namespace artwork::icon {

struct Colours {
    Rgb rim, faceTop, faceBottom, tile, tileLight, tileDark, number, cross;
};

// The desktop's icons.
extern const Colours kRich;
// The 16 standard colours.
extern const Colours kSixteen;

// A colour from `top` at y0 to `bottom` at y1 (one colour where they agree).
struct Paint {
    Rgb top, bottom;
    float y0 = 0, y1 = 0;
};

struct Mark {
    enum class Kind {
        box,      // points {{top-left, bottom-right}}; size is the corners' radius
        polygon,  // points {corners}
        strokes,  // points: polylines, size wide, with round caps and joins
    };
    Kind kind = Kind::box;
    std::vector<std::vector<Vec2>> points;
    float size = 0;
    Paint paint;
};

// The icon at size x size pixels. Its first mark is its outline: nothing
// shows outside it. Up to 32 pixels the design is drawn for the pixel grid
// (whole-pixel tiles, fewer details); above, it is the same at every size.
struct Design {
    int size = 0;
    std::vector<Mark> marks;
};

Design design(int size, const Colours& colours);

Shape shapeOf(const Mark& mark);

}  // namespace artwork::icon
