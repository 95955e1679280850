#include <algorithm>
#include <cmath>

#include "artwork.h"
#include "bevel.h"
#include "canvas.h"
#include "digits.h"
#include "vga_palette.h"

namespace artwork {
namespace {

struct IconColours {
    Rgb rim, faceTop, faceBottom, tile, tileLight, tileDark, number, cross;
};

// Figures three pixels wide and five high, for the smallest icon.
constexpr uint8_t kTinyDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void tinyNumber(Canvas& c, int n, int x, int y, Rgb ink)
{
    auto figure = [&](int d, int left) {
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kTinyDigits[d][row] & (4 >> col))
                    c.at(left + col, y + row) = ink;
    };
    if (n < 10) {
        figure(n, x + 1);
        return;
    }
    for (int row = 0; row < 5; ++row)  // a narrow one for the tens
        c.at(x, y + row) = ink;
    figure(n - 10, x + 2);
}

struct Drawing {
    Canvas canvas;
    std::vector<float> alpha;
};

Drawing draw(int size, const IconColours& k)
{
    const float s = float(size) / 32.0f;
    Drawing d{Canvas(size, size), std::vector<float>(size_t(size) * size_t(size))};
    Canvas& c = d.canvas;
    c.paint([&k](Vec2) { return k.rim; });
    const Shape outer = roundRect(0, 0, float(size), float(size), 6.5f * s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            d.alpha[size_t(y) * size_t(size) + size_t(x)] = clamp01(0.5f -
                                                                    outer.distance({float(x) + 0.5f, float(y) + 0.5f}));
    const float inset = std::max(1.0f, s);
    c.fill(roundRect(inset, inset, float(size) - inset, float(size) - inset, 6.5f * s - inset),
           [&k, size](Vec2 p) { return mix(k.faceTop, k.faceBottom, p.y / float(size)); });

    const bool tiny = size < 40;
    const int gap = std::max(1, int(std::lround(s)));
    const int tile = int((float(size) - 4 * s - 3 * float(gap)) / 4);
    const int margin = (size - 4 * tile - 3 * gap) / 2;
    for (int n = 1; n <= 16; ++n) {
        const int x = margin + (n - 1) % 4 * (tile + gap), y = margin + (n - 1) / 4 * (tile + gap);
        const float x0 = float(x), y0 = float(y), x1 = float(x + tile), y1 = float(y + tile);
        if (tiny) {
            c.fill(rect(x0, y0, x1, y1), k.tileDark);
            c.fill(rect(x0, y0, x1 - 1, y1 - 1), k.tile);
        } else {
            drawBevel(c, x0, y0, x1, y1, {k.tileLight, k.tile, k.tileDark, std::max(1.0f, float(tile) * 0.1f)});
        }
        const Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
        if (n == 16) {
            const float r = float(tile) * (tiny ? 0.3f : 0.28f);
            const float w = tiny ? 0.9f : float(tile) * 0.09f;
            c.fill(capsule(centre - Vec2{r, r}, centre + Vec2{r, r}, w), k.cross);
            c.fill(capsule(centre - Vec2{r, -r}, centre + Vec2{r, -r}, w), k.cross);
        } else if (tiny) {
            tinyNumber(c, n, x, y, k.number);
        } else {
            c.fill(digits::number(n, centre, float(tile) * 0.5f, 0.17f), k.number);
        }
    }
    return d;
}

const IconColours kRich{Rgb::hex(0x0E4A1A), Rgb::hex(0x3CB04A), Rgb::hex(0x16782A), Rgb::hex(0xC8CBD0),
                        Rgb::hex(0xF2F3F5), Rgb::hex(0x7E838C), Rgb::hex(0xD01E1E), Rgb::hex(0xFFE030)};
const IconColours kSixteen{unpack(vga::kBlack), unpack(vga::kGreen), unpack(vga::kGreen), unpack(vga::kSilver),
                           unpack(vga::kWhite), unpack(vga::kGrey),  unpack(vga::kRed),   unpack(vga::kYellow)};

}  // namespace

std::vector<uint32_t> mainIcon(int size)
{
    const Drawing d = draw(size, kRich);
    std::vector<uint32_t> out(d.alpha.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = size_t(y) * size_t(size) + size_t(x);
            out[i] = uint32_t(toByte(d.alpha[i])) << 24 | pack(d.canvas.at(x, y));
        }
    return out;
}

SixteenColourIcon mainIcon16()
{
    constexpr int kSize = 32;
    const Drawing d = draw(kSize, kSixteen);
    SixteenColourIcon icon;
    icon.image.width = icon.image.height = kSize;
    icon.image.palette = vga::palette();
    icon.transparent.resize(d.alpha.size());
    const std::vector<uint32_t> pal = icon.image.palette;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t i = size_t(y) * kSize + size_t(x);
            const Rgb want = d.canvas.at(x, y);
            size_t best = 0;
            float bestDistance = 1e9f;
            for (size_t p = 0; p < pal.size(); ++p) {
                const Rgb q = unpack(pal[p]);
                const float dist = (want.r - q.r) * (want.r - q.r) + (want.g - q.g) * (want.g - q.g) +
                                   (want.b - q.b) * (want.b - q.b);
                if (dist < bestDistance)
                    bestDistance = dist, best = p;
            }
            icon.transparent[i] = d.alpha[i] < 0.5f;
            icon.image.indices.push_back(icon.transparent[i] ? 0 : uint8_t(best));
        }
    return icon;
}

}  // namespace artwork
