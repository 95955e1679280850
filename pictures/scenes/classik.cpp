/*
 * Draws a board of four by four squares with tiles 1 to 15 and an empty slot in the last square. A
 * tile is built up from a dark base, a bevel, a shaded face and its number, in that order, since
 * each layer covers part of the one before.
 */
#include "scenes.h"

#include "bevel.h"
#include "canvas.h"
#include "digits.h"

namespace scenes {

Image classik()
{
    constexpr int kSquare = 75;
    Canvas canvas(300, 300);
    canvas.paint([](Vec2) { return Rgb::hex(0x2A2320); });

    const BevelStyle tile{Rgb::hex(0xFFF6DC), Rgb::hex(0xEAD7A8), Rgb::hex(0x8C7243), 6};
    const Rgb ink = Rgb::hex(0x9E1B1B);
    for (int n = 1; n <= 15; ++n) {
        // Tile 6 gives 5 % 4 = 1 and 5 / 4 = 1, so its corner is at (75, 75).
        const float x = float((n - 1) % 4 * kSquare), y = float((n - 1) / 4 * kSquare);
        canvas.fill(rect(x, y, x + kSquare, y + kSquare), Rgb::hex(0x3A2A1A));
        // The inset of one pixel leaves a dark joint two pixels wide between neighbours.
        drawBevel(canvas, x + 1, y + 1, x + kSquare - 1, y + kSquare - 1, tile);
        // A faint warm gradient on the face keeps the tile from looking flat.
        canvas.fill(rect(x + 7, y + 7, x + kSquare - 7, y + kSquare - 7),
                    [y](Vec2 p) { return mix(Rgb::hex(0xF3E4BC), Rgb::hex(0xE2CC98), (p.y - y) / kSquare); });
        const Vec2 centre{x + kSquare / 2.0f, y + kSquare / 2.0f};
        const Shape figure = digits::number(n, centre, 38, 0.16f);
        // A paler copy, shifted by 1.5 pixels, goes under the figure as its shadow.
        canvas.fill(digits::number(n, centre + Vec2{1.5f, 1.5f}, 38, 0.16f), Rgb::hex(0xC9B27D));
        canvas.fill(figure, ink);
    }

    // Square 16: an empty slot sunk into the board.
    const float g = 3 * kSquare;
    canvas.fill(rect(g, g, g + kSquare, g + kSquare), Rgb::hex(0x141112));
    // These colours run from dark to light, the reverse of the tile's, so the slot looks sunk.
    const BevelStyle slot{Rgb::hex(0x050404), Rgb::hex(0x1C1819), Rgb::hex(0x4A4140), 5};
    drawBevel(canvas, g + 1, g + 1, g + kSquare - 1, g + kSquare - 1, slot);
    canvas.fill(rect(g + 6, g + 6, g + kSquare - 6, g + kSquare - 6), [g](Vec2 p) {
        const float depth = ((p.x - g) + (p.y - g)) / (2 * kSquare);
        return mix(Rgb::hex(0x0C0A0B), Rgb::hex(0x231E1E), depth);
    });
    return canvas.toImage();
}

}  // namespace scenes
