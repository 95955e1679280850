#include "icon_design.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bevel.h"
#include "digits.h"
#include "vga_palette.h"

namespace artwork::icon {

const Colours kRich{Rgb::hex(0x0E4A1A), Rgb::hex(0x3CB04A), Rgb::hex(0x16782A), Rgb::hex(0xC8CBD0),
                    Rgb::hex(0xF2F3F5), Rgb::hex(0x7E838C), Rgb::hex(0xD01E1E), Rgb::hex(0xFFE030)};
// The face has the same green at top and bottom, so this set gives no gradient that sixteen
// colours could not show.
const Colours kSixteen{unpack(vga::kBlack), unpack(vga::kGreen), unpack(vga::kGreen), unpack(vga::kSilver),
                       unpack(vga::kWhite), unpack(vga::kGrey),  unpack(vga::kRed),   unpack(vga::kYellow)};

namespace {

// Leaves y0 and y1 at 0; an empty span is what marks a paint as a single colour.
Paint plain(Rgb colour)
{
    return {colour, colour};
}

Mark box(float x0, float y0, float x1, float y1, Paint paint, float radius = 0)
{
    return {Mark::Kind::box, {{{x0, y0}, {x1, y1}}}, radius, paint};
}

Mark pixel(int x, int y, Rgb colour)
{
    return box(float(x), float(y), float(x + 1), float(y + 1), plain(colour));
}

// A cross from corner to corner of the square of side 2r around centre.
Mark cross(Vec2 centre, float r, float width, Rgb colour)
{
    return {Mark::Kind::strokes,
            {{centre - Vec2{r, r}, centre + Vec2{r, r}}, {centre - Vec2{r, -r}, centre + Vec2{r, -r}}},
            width,
            plain(colour)};
}

// The rounded square and its face, lit from above.
void frame(Design& d, float radius, float inset, const Colours& k)
{
    const float size = float(d.size);
    // This has to be the first mark of the design, because the first one is taken as the outline.
    d.marks.push_back(box(0, 0, size, size, plain(k.rim), radius));
    // Taking the inset off the radius keeps the rim equally wide round the corners. The gradient
    // runs over the whole icon, not just the face, so the face shows neither end colour in full.
    d.marks.push_back(
        box(inset, inset, size - inset, size - inset, {k.faceTop, k.faceBottom, 0, size}, radius - inset));
}

// Figures three pixels wide and five high.
constexpr uint8_t kTinyDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void tinyNumber(Design& d, int n, int x, int y, Rgb ink)
{
    // Bit 4 is the left column, 2 the middle and 1 the right, so a row of 6 fills the left two
    // pixels.
    auto figure = [&](int digit, int left) {
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kTinyDigits[digit][row] & (4 >> col))
                    d.marks.push_back(pixel(left + col, y + row, ink));
    };
    // Every number fits a field five pixels wide. A single figure is centred in it; 12 is a bar at
    // x, an empty column, and the figure 2 from x + 2. This works for 0 to 19 only, since n - 10
    // indexes the digit table.
    if (n < 10) {
        figure(n, x + 1);
        return;
    }
    for (int row = 0; row < 5; ++row)  // a narrow one for the tens
        d.marks.push_back(pixel(x, y + row, ink));
    figure(n - 10, x + 2);
}

// The sizes drawn for the pixel grid: tiles of whole pixels with a dark
// edge right and below. Where a tile has room for figures they are drawn;
// smaller tiles carry a dot of the figures' colour, or nothing.
struct Grid {
    // The margin is measured from the left and the top; at 24 pixels the tiles run from 2 to 2 + 4
    // * 5 = 22.
    int size, tile, gap, margin;
    float radius;
};
constexpr Grid kGrids[] = {{16, 3, 0, 2, 3.0f}, {22, 4, 0, 3, 4.0f}, {24, 5, 0, 2, 4.5f}, {32, 6, 1, 2, 6.5f}};

Design pixelDesign(const Grid& g, const Colours& k)
{
    Design d{g.size, {}};
    frame(d, g.radius, 1, k);
    // The face decides the detail: 5 pixels at size 32 hold figures, 4 and 3 at sizes 24 and 22
    // hold a dot, 2 at size 16 hold nothing.
    const int light = g.tile - 1;  // the tile's face, inside its dark edge
    for (int n = 1; n <= 16; ++n) {
        // Tiles count along the rows: at size 32, n = 6 is column 1 of row 1, so x = y = 2 + 1 * 7
        // = 9.
        const int x = g.margin + (n - 1) % 4 * (g.tile + g.gap), y = g.margin + (n - 1) / 4 * (g.tile + g.gap);
        d.marks.push_back(box(float(x), float(y), float(x + g.tile), float(y + g.tile), plain(k.tileDark)));
        d.marks.push_back(box(float(x), float(y), float(x + light), float(y + light), plain(k.tile)));
        if (n == 16 && light >= 5) {
            const float middle = float(g.tile) / 2;
            d.marks.push_back(cross({float(x) + middle, float(y) + middle}, float(g.tile) * 0.3f, 1.8f, k.cross));
        } else if (n == 16) {
            // Two diagonals of single pixels; on a face of 2 pixels they fill it completely.
            for (int i = 0; i < light; ++i) {
                d.marks.push_back(pixel(x + i, y + i, k.cross));
                d.marks.push_back(pixel(x + light - 1 - i, y + i, k.cross));
            }
        } else if (light >= 5) {
            tinyNumber(d, n, x, y, k.number);
        } else if (light >= 3) {
            // Leaves one pixel of the face free on each side: a face of 4 gets a dot of 2 at
            // offset 1.
            const int dot = light - 2, at = (light - dot) / 2;
            d.marks.push_back(
                box(float(x + at), float(y + at), float(x + at + dot), float(y + at + dot), plain(k.number)));
        }
    }
    return d;
}

// The figures of the larger sizes in the style of the 32 pixel design, whose
// figures of one-pixel strokes fill the tile's face: as tall as most of the
// face, strokes a sixth of the tile wide, and a number of two figures
// narrowed to the face's width, as the pixel figures narrow the tens.
constexpr float kFigureHeight = 0.6f;   // of the tile, the strokes' centre lines
constexpr float kFigureWeight = 0.17f;  // of the tile
// A stroke thinner than this many pixels is spread over two pixel rows and
// reads as a pale blur.
constexpr float kSolidStroke = 1.7f;
constexpr float kFigureRoom = 0.78f;  // of the tile, the widest a number's ink may be

Mark tileNumber(int n, Vec2 centre, float tile, Rgb ink)
{
    const float weight = std::max(tile * kFigureWeight, kSolidStroke);
    std::vector<std::vector<Vec2>> paths = digits::strokePaths(n, centre, tile * kFigureHeight);
    float left = centre.x, right = centre.x;
    for (const std::vector<Vec2>& path : paths)
        for (const Vec2& p : path)
            left = std::min(left, p.x), right = std::max(right, p.x);
    const float room = tile * kFigureRoom - weight;
    if (right - left > room) {
        const float narrowed = room / (right - left), middle = (left + right) / 2;
        for (std::vector<Vec2>& path : paths)
            for (Vec2& p : path)
                p.x = middle + (p.x - middle) * narrowed;
    }
    return {Mark::Kind::strokes, std::move(paths), weight, plain(ink)};
}

Design smoothDesign(int size, const Colours& k)
{
    const float s = float(size) / 32.0f;
    Design d{size, {}};
    frame(d, 6.5f * s, s, k);
    const int gap = int(std::lround(s));
    const int tile = int((float(size) - 4 * s - 3 * float(gap)) / 4);
    const int margin = (size - 4 * tile - 3 * gap) / 2;
    const BevelStyle bevel{k.tileLight, k.tile, k.tileDark, std::max(1.0f, float(tile) * 0.1f)};
    for (int n = 1; n <= 16; ++n) {
        const float x0 = float(margin + (n - 1) % 4 * (tile + gap)), y0 = float(margin + (n - 1) / 4 * (tile + gap));
        const float x1 = x0 + float(tile), y1 = y0 + float(tile);
        for (const BevelPart& part : bevelParts(x0, y0, x1, y1, bevel))
            d.marks.push_back({Mark::Kind::polygon, {part.corners}, 0, plain(part.colour)});
        const Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
        if (n == 16) {
            d.marks.push_back(cross(centre, float(tile) * 0.28f, float(tile) * 0.18f, k.cross));
        } else {
            d.marks.push_back(tileNumber(n, centre, float(tile), k.number));
        }
    }
    return d;
}

}  // namespace

Design design(int size, const Colours& colours)
{
    // Only exact sizes match; 20, for example, gets the smooth design.
    for (const Grid& grid : kGrids)
        if (grid.size == size)
            return pixelDesign(grid, colours);
    return smoothDesign(size, colours);
}

Shape shapeOf(const Mark& mark)
{
    switch (mark.kind) {
    case Mark::Kind::box: {
        const Vec2 a = mark.points[0][0], b = mark.points[0][1];
        return roundRect(a.x, a.y, b.x, b.y, mark.size);
    }
    case Mark::Kind::polygon:
        return polygon(mark.points[0]);
    case Mark::Kind::strokes:
        break;
    }
    return strokes(mark.points, mark.size);
}

}  // namespace artwork::icon
