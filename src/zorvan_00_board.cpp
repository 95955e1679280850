#include <string>

#include "zorvan_00.h"
#include "zorvan_00_layouts.h"

uint32_t layoutseed = 0;

namespace {

// What the board shows of its pictures: the playing picture's top-left
// 300 x 300 and the classic picture's square 16, the gap image.
constexpr TRect kBoardPart = Rect(0, 0, 300, 300);
constexpr TRect kGapSquare = Rect(225, 225, 300, 300);

// What a screen reader is told a cell shows: the square of the playing
// picture it holds ("Square 7"), the gap, or, before the first game, nothing.
constexpr const char* kShownSquare = "Square ";
constexpr const char* kShownGap = "Gap";
constexpr const char* kShownNothing = "Empty";

}  // namespace

int32_t randomdraw(int32_t n)
{
    layoutseed = layoutseed * 134775813u + 1u;
    return int32_t((uint64_t(uint32_t(n)) * layoutseed) >> 32);
}

void TForm1::instal(int32_t layout)
{
    const auto& squares = kLayouts.at(size_t(layout - 1));
    for (int32_t n = 1; n <= 15; ++n)
        cellsrc[n] = square(squares[size_t(n - 1)]);
}

// Starts a game on picpath. The layout is drawn on every attempt, but the
// board, the pictures and the cells change only once both files have loaded:
// a failed new game leaves the current game as it was, and its error passes
// on to the caller. Each picture keeps only what the board shows of it: the
// classic picture its gap square, the playing picture its top-left 300 x 300.
void TForm1::Button1Click(TObject*)
{
    const int32_t layout = randomdraw(kLayoutCount) + 1;

    auto classic = std::make_unique<TBitmap>();
    classic->LoadFromFile(exedir + "classik.bmp", kGapSquare);
    auto picture = std::make_unique<TBitmap>();
    picture->LoadFromFile(picpath, kBoardPart);

    cellno = layout;
    instal(layout);
    emptycell = "I16";
    classikbmp = std::move(classic);
    picbmp = std::move(picture);
    tilerect = Rect(0, 0, 75, 75);
    blankrect = kGapSquare;

    for (int32_t n = 1; n <= 15; ++n)
        newkartinka(n);
    paintgap(16);
}

void TForm1::newkartinka(int32_t n)
{
    if (n < 1 || n > 16 || !picbmp)
        return;
    cell(n).Canvas().CopyRect(tilerect, picbmp->Canvas(), cellsrc[n]);
    // Every entry is one of the squares but cell 16's before a tile has ever
    // moved into it: that one is empty, and paints nothing.
    if (const int32_t s = squareof(cellsrc[n]))
        cell(n).SetAccessibleName(kShownSquare + std::to_string(s));
}

void TForm1::paintgap(int32_t n)
{
    cell(n).Canvas().CopyRect(tilerect, classikbmp->Canvas(), blankrect);
    cell(n).SetAccessibleName(kShownGap);
}

void TForm1::showsnothing()
{
    for (int32_t n = 1; n <= 16; ++n)
        cell(n).SetAccessibleName(kShownNothing);
}
