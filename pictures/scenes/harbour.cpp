/*
 * Builds a poster from flat fills whose colours come from harbour_colours. The steps run from back
 * to front: sky, sun and clouds, town, lighthouse, sea, pier, boats and gulls. The sea is painted
 * over the foot of the land, so whatever stands in the water has to follow it. A new colour here
 * would also need a place in the picture's fixed palette.
 */
#include <cmath>

#include "canvas.h"
#include "harbour_colours.h"
#include "scenes.h"

namespace scenes {
namespace {

using namespace harbour_colours;

Rgb col(uint32_t v)
{
    return Rgb::hex(v);
}

// x is the middle of the boat and y the top of the hull; other measures are multiples of s. At y =
// 262 and s = 0.8 the mast reaches up to 212.4. The mast goes on after the hull, and the sails
// leave a small gap on either side of it.
void sailboat(Canvas& c, float x, float y, float s, uint32_t hull, uint32_t sail, uint32_t jib)
{
    c.fill(polygon({{x - 28 * s, y}, {x + 30 * s, y}, {x + 20 * s, y + 10 * s}, {x - 20 * s, y + 10 * s}}), col(hull));
    c.fill(rect(x - 1.2f * s, y - 62 * s, x + 1.2f * s, y), col(kInk));
    c.fill(polygon({{x - 2 * s, y - 60 * s}, {x - 2 * s, y - 4 * s}, {x - 30 * s, y - 4 * s}}), col(sail));
    c.fill(polygon({{x + 2 * s, y - 52 * s}, {x + 2 * s, y - 4 * s}, {x + 24 * s, y - 4 * s}}), col(jib));
    c.fill(rect(x - 18 * s, y + 2 * s, x + 18 * s, y + 4 * s), col(kWhite));
}

}  // namespace

// A harbour poster drawn in sixteen flat colours.
Image harbour()
{
    constexpr int kSize = 300;
    Canvas c(kSize, kSize);
    c.paint([](Vec2 p) { return p.y < 60 ? col(kSky) : col(kPaleSky); });
    c.fill(rect(0, 42, kSize, 60), col(kSky));
    // Strips 3 high at steps of 12, from 60 to 99, ease the hard change between the two sky
    // colours.
    for (int i = 0; i < 4; ++i)
        c.fill(rect(0, 60.0f + 12.0f * float(i), kSize, 63.0f + 12.0f * float(i)), col(kSky));
    c.fill(circle({232, 52}, 26), col(kYellow));
    // The smaller disc leaves a yellow rim 8 pixels wide.
    c.fill(circle({232, 52}, 18), col(kOrange));
    // Clouds.
    for (const Vec2 v : {Vec2{60, 30}, Vec2{150, 70}})
        c.fill(unite(unite(circle(v, 14), circle(v + Vec2{16, 4}, 11)),
                     roundRect(v.x - 22, v.y, v.x + 32, v.y + 12, 6)),
               col(kWhite));

    // The town on the hill at the left.
    c.fill(polygon({{0, 120}, {40, 104}, {110, 118}, {150, 150}, {150, 170}, {0, 170}}), col(kGreen));
    c.fill(polygon({{0, 140}, {60, 132}, {130, 160}, {0, 170}}), col(kDarkGreen));
    const uint32_t walls[] = {kWhite, kSand, kOrange, kLightGrey, kYellow};
    for (int i = 0; i < 5; ++i) {
        // Houses 22 wide stand 26 apart, each 2 lower than the last to follow the slope. Roofs
        // overhang by 3 on both sides, so a roof overlaps the one before it by 2.
        const float x = 8.0f + 26.0f * float(i), base = 150 + 2 * float(i);
        c.fill(rect(x, base - 26, x + 22, base), col(walls[i]));
        c.fill(polygon({{x - 3, base - 26}, {x + 11, base - 40}, {x + 25, base - 26}}), col(i % 2 ? kBrown : kRed));
        c.fill(rect(x + 5, base - 20, x + 10, base - 13), col(kNavy));
        c.fill(rect(x + 13, base - 12, x + 18, base), col(kBrown));
    }

    // Lighthouse on its rocks at the right.
    c.fill(polygon({{200, 170}, {215, 140}, {250, 130}, {290, 138}, {300, 170}}), col(kRock));
    c.fill(polygon({{252, 56 + 40}, {270, 56 + 40}, {276, 138}, {246, 138}}), col(kWhite));
    for (int band = 0; band < 3; ++band) {
        const float y0 = 100 + 14 * float(band);
        // Cutting the band out of the tower's own outline makes its ends follow the slanted sides.
        // The four corners must match those of the white tower above.
        c.fill(intersect(polygon({{252, 96}, {270, 96}, {276, 138}, {246, 138}}), rect(240, y0, 285, y0 + 7)),
               col(kRed));
    }
    c.fill(rect(249, 84, 273, 96), col(kInk));
    c.fill(rect(253, 86, 269, 94), col(kYellow));
    c.fill(polygon({{246, 84}, {261, 70}, {276, 84}}), col(kRed));

    // Sea with bands of waves.
    c.fill(rect(0, 168, kSize, kSize), col(kSea));
    for (int row = 0; row < 9; ++row) {
        const float y = 180.0f + 14.0f * float(row);
        // Odd rows are shifted by half a step. Starting at -1 puts a crest on the left edge there,
        // centred at x = 0.
        for (int i = -1; i < 12; ++i) {
            const float x = float(i) * 30 + float(row % 2) * 15;
            c.fill(outline(circle({x + 15, y + 8}, 9), 2.2f), row > 4 ? col(kDeepSea) : col(kPaleSky), 1.0f);
        }
        // Covers the 6 pixels below the circles' centre line, so mainly the upper arcs remain as
        // crests. It must follow the circles of its own row and come before those of the next.
        c.fill(rect(0, y + 8, kSize, y + 14), row > 4 ? col(kDeepSea) : col(kSea));
    }
    // Row 5, at y = 250, already uses the deep colour, so the waves run into this plain water.
    c.fill(rect(0, 260, kSize, kSize), col(kDeepSea));

    // The pier with its posts.
    c.fill(rect(0, 176, 120, 184), col(kBrown));
    // Posts hang from the underside of the pier at 184 and stand 22 apart.
    for (int i = 0; i < 6; ++i)
        c.fill(rect(6.0f + 22.0f * float(i), 184, 11.0f + 22.0f * float(i), 206), col(kBrown));

    sailboat(c, 180, 212, 1.0f, kRed, kWhite, kYellow);
    sailboat(c, 80, 262, 0.8f, kNavy, kOrange, kWhite);
    sailboat(c, 250, 276, 0.6f, kInk, kLightGrey, kRed);

    // Gulls.
    for (const Vec2 g : {Vec2{110, 40}, Vec2{130, 28}, Vec2{190, 100}})
        c.fill(strokes({{{g.x - 8, g.y}, {g.x - 3, g.y - 4}, {g.x, g.y}, {g.x + 3, g.y - 4}, {g.x + 8, g.y}}}, 2),
               col(kInk));
    return c.toImage();
}

}  // namespace scenes
