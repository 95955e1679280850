#pragma once
#include "shapes.h"

// Stroke lettering for the numerals 0-9, designed on a 10 x 16 grid.
namespace digits {

constexpr float kCellWidth = 10.0f;
constexpr float kCellHeight = 16.0f;

// The number's outline, its figures `height` pixels tall, centred on `centre`.
// `weight` is the stroke width as a fraction of the height.
Shape number(int value, Vec2 centre, float height, float weight = 0.14f);

}  // namespace digits
