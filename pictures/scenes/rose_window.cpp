/*
 * Draws the wall, a shadow and stone frame, the coloured glass, and then the lead and ornaments
 * that cover the borders between panes. The glass shader works in polar coordinates about the
 * centre, choosing a ring by radius and a sector by angle. The lead is placed separately from the
 * same radii and sector counts, so a change to either must be made in both places or the bars will
 * no longer lie on the colour borders.
 */
#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "scenes.h"

namespace scenes {

// A round stained-glass window in a stone wall. The hue turns once around
// the window, so no two of its segments look alike.
Image roseWindow()
{
    constexpr int kSize = 303;
    constexpr float kPi = 3.14159265f;
    const Vec2 centre{151.5f, 151.5f};
    Canvas c(kSize, kSize);
    // Stone blocks.
    c.paint([](Vec2 p) {
        const int row = int(p.y / 24);
        // Odd rows shift by 22, half a block, so that upright joints do not line up from row to
        // row.
        const float x = p.x + float(row % 2) * 22;
        const bool joint = std::fmod(p.y, 24) < 2 || std::fmod(x, 44) < 2;
        const float grain = noise::fbm(p.x / 9, p.y / 9, 61, 4);
        // The second noise term is keyed by block column and row, so a whole block shares one
        // brightness while the grain varies within it.
        const Rgb stone = mix(Rgb::hex(0x8E8272), Rgb::hex(0xB7AC98), grain) *
                          (0.92f + 0.16f * noise::random(int(x / 44), row, 62));
        return joint ? Rgb::hex(0x5A5246) : stone;
    });
    const float outer = 146;
    c.blur(circle(centre, outer + 2), Rgb::hex(0x2A241E), 6, 0.8f);
    c.fill(circle(centre, outer), Rgb::hex(0x6A6052));
    const float glassR = outer - 8;
    const Rgb lead = Rgb::hex(0x1A1714);
    c.fill(circle(centre, glassR), [centre](Vec2 p) {
        const Vec2 d = p - centre;
        const float r = length(d);
        float ang = std::atan2(d.y, d.x);
        // atan2 returns negative angles for half of the circle. Shifting them keeps the sector
        // number from going negative: -90 degrees becomes 270, which is sector 6 of 8.
        if (ang < 0)
            ang += 2 * kPi;
        const int ringIndex = r < 30 ? 0 : r < 62 ? 1 : r < 100 ? 2 : 3;
        const int sectors = ringIndex == 0 ? 1 : ringIndex == 1 ? 8 : ringIndex == 2 ? 12 : 24;
        const float s = ang / (2 * kPi) * float(sectors);
        const int sector = int(s);
        const float hue = float(sector) / float(sectors) + 0.13f * float(ringIndex);
        // Neighbouring panes alternate by 0.3 in brightness. The counts 8, 12 and 24 are even, so
        // the pattern also alternates where the last sector meets the first.
        const float val = 0.62f + 0.3f * ((sector + ringIndex) % 2) + 0.12f * noise::fbm(p.x / 7, p.y / 7, 70, 3);
        Rgb glass = ringIndex == 0 ? Rgb::hex(0xF3C84A) : hsv(hue, 0.78f - 0.1f * float(ringIndex % 2), val);
        // Light through the glass is brighter at each pane's middle.
        const float f = s - float(sector);
        // f runs from 0 to 1 across the pane, so the factor rises from 0.8 at its sides to 1.1 in
        // the middle.
        glass = glass * (0.8f + 0.3f * std::sin(f * kPi));
        return glass;
    });
    // Lead came: rings, spokes and round medallions.
    for (const float r : {30.0f, 62.0f, 100.0f, glassR})
        c.fill(ring(centre, r, 3), lead);
    auto spokes = [&](int n, float r0, float r1, float offset) {
        for (int i = 0; i < n; ++i) {
            const float a = (float(i) + offset) * 2 * kPi / float(n);
            const Vec2 u{std::cos(a), std::sin(a)};
            c.fill(capsule(centre + u * r0, centre + u * r1, 1.4f), lead);
        }
    };
    // Zero offset starts the spokes at angle 0, as the sectors do, putting each on a pane border.
    spokes(8, 30, 62, 0);
    spokes(12, 62, 100, 0);
    spokes(24, 100, glassR, 0);
    for (int i = 0; i < 12; ++i) {
        // The added half places each medallion in the middle of its pane, the first at 15 degrees;
        // 81 is midway between the radii 62 and 100.
        const float a = (float(i) + 0.5f) * 2 * kPi / 12;
        const Vec2 m = centre + Vec2{std::cos(a), std::sin(a)} * 81;
        c.fill(circle(m, 10), hsv(float(i) / 12 + 0.5f, 0.5f, 0.98f));
        c.fill(ring(m, 10, 2.5f), lead);
    }
    for (int i = 0; i < 8; ++i) {
        const float a = (float(i) + 0.5f) * 2 * kPi / 8;
        const Vec2 m = centre + Vec2{std::cos(a), std::sin(a)} * 46;
        c.fill(circle(m, 6), Rgb::hex(0xFFF2D0));
        c.fill(ring(m, 6, 2), lead);
    }
    // A six-petal flower in the centre.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 2 * kPi / 6;
        const Vec2 m = centre + Vec2{std::cos(a), std::sin(a)} * 15;
        // Petal centres lie 15 apart, less than two radii of 9, so the outlines interlace; they
        // reach 24 from the centre, inside the ring at 30.
        c.fill(outline(circle(m, 9), 2), lead);
    }
    c.fill(circle(centre, 5), Rgb::hex(0xC8302A));
    c.fill(ring(centre, 5, 2), lead);
    c.fill(ring(centre, outer - 4, 5), Rgb::hex(0x4A4238));
    return c.toImage();
}

}  // namespace scenes
