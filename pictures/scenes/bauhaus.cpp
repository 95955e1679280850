/*
 * Lays flat shapes in eight fixed colours on a paper ground, each fill covering what lies beneath
 * it. Partial discs are made by intersecting a circle with a rectangle that touches its centre.
 * Smoothed edges add some blends, so the finished picture holds more than the eight colours.
 */
#include <cmath>

#include "canvas.h"
#include "scenes.h"

namespace scenes {

// A composition of flat shapes in the manner of a 1920s poster: large
// areas of single colours, which suits run-length coding.
Image bauhaus()
{
    constexpr int kSize = 320;
    const Rgb paper = Rgb::hex(0xEFE5CF), red = Rgb::hex(0xD23A2A), blue = Rgb::hex(0x2450A0);
    const Rgb yellow = Rgb::hex(0xF2B92B), black = Rgb::hex(0x1C1B1E), teal = Rgb::hex(0x2F8C84);
    const Rgb pink = Rgb::hex(0xE98C8C), grey = Rgb::hex(0x9A958A);
    Canvas c(kSize, kSize);
    c.paint([paper](Vec2) { return paper; });

    c.fill(rect(0, 0, 120, 120), blue);
    // The circle is centred on the square's lower right corner, so a quarter disc remains. The two
    // smaller discs that follow share that centre and spill over the square.
    c.fill(intersect(circle({120, 120}, 120), rect(0, 0, 120, 120)), yellow);
    c.fill(circle({120, 120}, 48), red);
    c.fill(circle({120, 120}, 20), paper);

    c.fill(circle({262, 38}, 30), red);
    c.fill(rect(150, 20, 300, 44), black);
    c.fill(rect(150, 56, 300, 64), black);
    for (int i = 0; i < 6; ++i)
        c.fill(circle({165.0f + 25.0f * float(i), 82}, 9), i % 2 ? red : blue);

    c.fill(polygon({{170, 130}, {300, 130}, {300, 260}}), teal);
    c.fill(intersect(circle({300, 260}, 70), rect(230, 190, 300, 260)), pink);
    c.fill(rect(20, 160, 40, 300), black);
    // The rectangle starts at the circle's centre line, leaving the right half, flush with the
    // black bar.
    c.fill(intersect(circle({40, 230}, 70), rect(40, 160, 110, 300)), red);
    c.fill(rect(110, 160, 170, 220), yellow);
    c.fill(polygon({{120, 300}, {170, 230}, {220, 300}}), blue);
    c.fill(ring({230, 185}, 26, 8), black);
    c.fill(rect(180, 268, 300, 300), grey);
    // Boxes 14 wide at steps of 23 run from 185 to 291, inside the grey slab.
    for (int i = 0; i < 5; ++i)
        c.fill(rect(185.0f + 23.0f * float(i), 276, 199.0f + 23.0f * float(i), 292), i == 2 ? red : paper);
    c.fill(capsule({60, 135}, {100, 135}, 5), black);
    c.fill(polygon({{0, 300}, {20, 300}, {20, 320}, {0, 320}}), blue);
    c.fill(rect(0, 300, 320, 320), black);
    c.fill(rect(300, 0, 320, 300), yellow);
    return c.toImage();
}

}  // namespace scenes
