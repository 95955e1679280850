/*
 * Builds a bevel as five flat polygons and fills them in array order, the face first over the
 * whole rectangle so that the edge strips cover its rim.
 */
#include "bevel.h"

std::array<BevelPart, 5> bevelParts(float x0, float y0, float x1, float y1, const BevelStyle& s)
{
    // Neighbouring strips meet on the corner diagonals: in a 0..20 square with b = 6 the top strip
    // is (0,0), (20,0), (14,6), (6,6).
    const float b = s.width;
    return {{
        {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, s.face},
        {{{x0, y0}, {x1, y0}, {x1 - b, y0 + b}, {x0 + b, y0 + b}}, s.light},
        {{{x0, y0}, {x0 + b, y0 + b}, {x0 + b, y1 - b}, {x0, y1}}, mix(s.light, s.face, 0.35f)},
        {{{x0, y1}, {x0 + b, y1 - b}, {x1 - b, y1 - b}, {x1, y1}}, s.dark},
        {{{x1, y0}, {x1, y1}, {x1 - b, y1 - b}, {x1 - b, y0 + b}}, mix(s.dark, s.face, 0.3f)},
    }};
}

void drawBevel(Canvas& canvas, float x0, float y0, float x1, float y1, const BevelStyle& s)
{
    for (const BevelPart& part : bevelParts(x0, y0, x1, y1, s))
        canvas.fill(polygon(part.corners), part.colour);
}
