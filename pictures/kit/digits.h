#pragma once
#include "shapes.h"

// Stroke lettering for the numerals 0-9, designed on a 10 x 16 grid.
namespace digits {

constexpr float kCellWidth = 10.0f;
constexpr float kCellHeight = 16.0f;

// The centre lines of the number's strokes, its figures `height` pixels tall,
// centred on `centre`: polylines drawn with round caps and joins.
std::vector<std::vector<Vec2>> strokePaths(int value, Vec2 centre, float height);

// The number's outline: its stroke paths drawn `weight` times the height wide.
Shape number(int value, Vec2 centre, float height, float weight = 0.14f);

}  // namespace digits
