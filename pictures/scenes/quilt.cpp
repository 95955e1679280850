/*
 * Paints a 300 by 300 quilt as a grid of three by three square blocks. Each block function
 * receives its top left corner and a Patch of three fabric shaders, fills its square back to front
 * and sews dashed stitches over its pieces. quilt() pairs the block functions with the patches by
 * index, then lays the seams over the block edges. Last it multiplies every pixel by slow noise, a
 * step that must follow the drawing because it darkens or lightens whatever colour is already
 * there.
 */
#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "scenes.h"

namespace scenes {
namespace {

// Side of a block. Three of them must add up to kSize in quilt(), and many offsets in the block
// functions, such as 25 or 92, are written out for a side of 100.
constexpr float kBlock = 100;

// Fabric: a base colour with a small printed motif.
Canvas::Shader fabric(Rgb base, Rgb print, int motif)
{
    // The values are captured by copy because the shader is called long after fabric() has
    // returned. p is a canvas position, not one within the block, so the motif runs on across
    // pieces instead of restarting in each.
    return [base, print, motif](Vec2 p) {
        float m = 0;
        switch (motif) {
        case 0: {  // dots
            // Cells of 8 by 8 with every odd column shifted by 4, which staggers the dots. In
            // column 0 a dot is centred at (4, 4); at x = 12, in column 1, the shift moves the
            // centres to y = 0, 8 and so on. The dot is solid to a radius of 1.2 and fades out at
            // 2.2.
            const float dx = std::fmod(p.x, 8) - 4, dy = std::fmod(p.y + (int(p.x / 8) % 2) * 4, 8) - 4;
            m = clamp01(2.2f - std::sqrt(dx * dx + dy * dy));
            break;
        }
        case 1:  // stripes
            m = std::fmod(p.x + p.y, 9) < 3 ? 1.0f : 0.0f;
            break;
        case 2:  // gingham
            // Two half-strength bands add up: 1 where they cross, 0.5 where only one lies, and 0
            // in the gaps, which gives the three tones of a woven check.
            m = (std::fmod(p.x, 10) < 5 ? 0.5f : 0) + (std::fmod(p.y, 10) < 5 ? 0.5f : 0);
            break;
        default:  // weave
            m = noise::value(p.x / 2, p.y / 2, 77) * 0.5f;
        }
        // Even a full motif value of 1 takes only 55 percent of the print colour, so the base
        // stays visible beneath it.
        return mix(base, print, m * 0.55f);
    };
}

// The three fabrics of one block: a is mostly the ground, b and c the pieces laid on it.
struct Patch {
    Canvas::Shader a, b, c;
};

void stitches(Canvas& cv, const Shape& s)
{
    cv.fill(
        outline(s, 0.9f),
        [](Vec2 p) {
            // Dashes follow x + y, so one rule serves horizontal and vertical edges alike: along
            // either, 3.5 units are light and the next 2.5 black.
            const bool on = std::fmod(p.x + p.y, 6) < 3.5f;
            return on ? Rgb::hex(0xFFF8E8) : Rgb::hex(0x000000);
        },
        0.35f);
}

void star(Canvas& cv, float x, float y, const Patch& f)
{
    cv.fill(rect(x, y, x + kBlock, y + kBlock), f.a);
    const float m = kBlock / 2, q = kBlock / 4;
    std::vector<Vec2> pts;
    // Sixteen corners alternate between radius 46 and 22.5, making eight points. Starting at minus
    // a quarter turn puts the first one straight up, at (x + 50, y + 4), since y grows downward.
    for (int i = 0; i < 16; ++i) {
        const float ang = float(i) * 3.14159f / 8 - 3.14159f / 2;
        const float r = i % 2 ? q * 0.9f : m * 0.92f;
        pts.push_back({x + m + std::cos(ang) * r, y + m + std::sin(ang) * r});
    }
    const Shape s = polygon(pts);
    cv.fill(s, f.b);
    cv.fill(circle({x + m, y + m}, q * 0.55f), f.c);
    stitches(cv, s);
}

void logCabin(Canvas& cv, float x, float y, const Patch& f)
{
    // Each square is 10 further in than the last and covers its middle, so only a 10 wide frame of
    // the earlier one remains. The order must run from outside in.
    for (int i = 0; i < 5; ++i) {
        const float in = float(i) * 10;
        cv.fill(rect(x + in, y + in, x + kBlock - in, y + kBlock - in), i % 2 ? f.b : f.a);
        stitches(cv, rect(x + in, y + in, x + kBlock - in, y + kBlock - in));
    }
    cv.fill(rect(x + 40, y + 40, x + 60, y + 60), f.c);
}

void pinwheel(Canvas& cv, float x, float y, const Patch& f)
{
    cv.fill(rect(x, y, x + kBlock, y + kBlock), f.a);
    const float m = kBlock / 2;
    const Vec2 c{x + m, y + m};
    const Vec2 corner[4] = {{x, y}, {x + kBlock, y}, {x + kBlock, y + kBlock}, {x, y + kBlock}};
    const Vec2 edge[4] = {{x + m, y}, {x + kBlock, y + m}, {x + m, y + kBlock}, {x, y + m}};
    // corner and edge go clockwise in step, so index i always gives neighbours. For i = 0 the
    // triangle joins the centre, the top left corner and the top middle, half of that quadrant;
    // the other half keeps the ground fabric.
    for (int i = 0; i < 4; ++i) {
        const Shape s = polygon({c, corner[i], edge[i]});
        cv.fill(s, i % 2 ? f.b : f.c);
        stitches(cv, s);
    }
}

void geese(Canvas& cv, float x, float y, const Patch& f)
{
    cv.fill(rect(x, y, x + kBlock, y + kBlock), f.a);
    for (int i = 0; i < 4; ++i) {
        // Four rows of 25, each with a triangle from t + 2 down to t + 24, which leaves 3 units of
        // ground between one base and the next tip.
        const float t = y + 25 * float(i);
        const Shape s = polygon({{x + 8, t + 24}, {x + 50, t + 2}, {x + 92, t + 24}});
        cv.fill(s, i % 2 ? f.b : f.c);
        stitches(cv, s);
    }
}

void heart(Canvas& cv, float x, float y, const Patch& f)
{
    cv.fill(rect(x, y, x + kBlock, y + kBlock), f.a);
    // The lobes and the point are united first so that the fill and the stitches treat the heart
    // as a single piece, without sewing along the joins inside it.
    const Shape s = unite(unite(circle({x + 36, y + 40}, 17), circle({x + 64, y + 40}, 17)),
                          polygon({{x + 20, y + 48}, {x + 80, y + 48}, {x + 50, y + 82}}));
    cv.fill(s, f.b);
    cv.fill(outline(rect(x + 8, y + 8, x + 92, y + 92), 5), f.c);
    stitches(cv, s);
}

void checker(Canvas& cv, float x, float y, const Patch& f)
{
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Shape s = rect(x + 25 * float(i), y + 25 * float(j), x + 25 * float(i + 1), y + 25 * float(j + 1));
            // Odd squares take the ground. Of the eight even ones, the four on the main diagonal
            // take c and the other four b.
            cv.fill(s, (i + j) % 2 ? f.a : (i == j ? f.c : f.b));
            stitches(cv, s);
        }
}

}  // namespace

// A patchwork quilt of nine different blocks in printed fabrics.
Image quilt()
{
    constexpr int kSize = 300;
    Canvas cv(kSize, kSize);
    const Patch patches[9] = {
        {fabric(Rgb::hex(0x24406E), Rgb::hex(0x6E8FC4), 0), fabric(Rgb::hex(0xF2C14E), Rgb::hex(0xFFF0B0), 3),
         fabric(Rgb::hex(0xC8423A), Rgb::hex(0xF08A70), 0)},
        {fabric(Rgb::hex(0xF3E6CC), Rgb::hex(0xD9B98A), 2), fabric(Rgb::hex(0x7A9E5A), Rgb::hex(0xB8D38E), 1),
         fabric(Rgb::hex(0xB03A48), Rgb::hex(0xE07A86), 3)},
        {fabric(Rgb::hex(0xE8883A), Rgb::hex(0xFFD08A), 1), fabric(Rgb::hex(0x2F7F7A), Rgb::hex(0x7ACBC0), 0),
         fabric(Rgb::hex(0xF5EBD8), Rgb::hex(0xC8B89A), 3)},
        {fabric(Rgb::hex(0xDCEBF5), Rgb::hex(0x9CC0DA), 2), fabric(Rgb::hex(0x8C3A7A), Rgb::hex(0xD487C0), 0),
         fabric(Rgb::hex(0x3A5A2A), Rgb::hex(0x86A868), 1)},
        {fabric(Rgb::hex(0x5A2E1E), Rgb::hex(0x9A5E3E), 3), fabric(Rgb::hex(0xF2C14E), Rgb::hex(0xC8902E), 2),
         fabric(Rgb::hex(0x3F6FB0), Rgb::hex(0x9EC0EA), 0)},
        {fabric(Rgb::hex(0xF7D7DC), Rgb::hex(0xE8A0AC), 0), fabric(Rgb::hex(0xC8323A), Rgb::hex(0xF06070), 1),
         fabric(Rgb::hex(0x2A6A48), Rgb::hex(0x6AB088), 3)},
        {fabric(Rgb::hex(0x2F7F7A), Rgb::hex(0x1E5A56), 2), fabric(Rgb::hex(0xF5EBD8), Rgb::hex(0xE0CDA8), 0),
         fabric(Rgb::hex(0xE8883A), Rgb::hex(0xFFB870), 1)},
        {fabric(Rgb::hex(0xFFF3D6), Rgb::hex(0xE8D3A0), 1), fabric(Rgb::hex(0x4A3A8A), Rgb::hex(0x8A7AD0), 0),
         fabric(Rgb::hex(0xD0A020), Rgb::hex(0xF8D870), 3)},
        {fabric(Rgb::hex(0x9A2E3A), Rgb::hex(0xD06070), 3), fabric(Rgb::hex(0xE9E1C8), Rgb::hex(0xB8AE90), 2),
         fabric(Rgb::hex(0x24406E), Rgb::hex(0x5E82BA), 1)},
    };
    using Block = void (*)(Canvas&, float, float, const Patch&);
    // Runs row by row in the same order as patches. For j = 1, i = 2 the index is 5: checker at
    // (200, 100) with patches[5]. A repeated block differs by its patch.
    const Block blocks[9] = {star, logCabin, pinwheel, geese, heart, checker, pinwheel, star, logCabin};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            blocks[j * 3 + i](cv, kBlock * float(i), kBlock * float(j), patches[j * 3 + i]);
    // Seams between the blocks.
    for (int k = 1; k < 3; ++k) {
        cv.fill(rect(kBlock * float(k) - 1.5f, 0, kBlock * float(k) + 1.5f, kSize), Rgb::hex(0x3A2A22), 0.6f);
        cv.fill(rect(0, kBlock * float(k) - 1.5f, kSize, kBlock * float(k) + 1.5f), Rgb::hex(0x3A2A22), 0.6f);
    }
    // Soft cloth shading so the quilt does not look printed.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            cv.at(x, y) = cv.at(x, y) * (0.9f + 0.16f * noise::fbm(float(x) / 60, float(y) / 60, 91, 3));
    return cv.toImage();
}

}  // namespace scenes
