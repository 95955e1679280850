/*
 * Plays real steps on the board and checks both its bookkeeping and its painted pixels. A step
 * swaps the source rectangles of the clicked cell and the gap, repaints those two cells and moves
 * the gap's name to the clicked cell. The fixture's form starts without a game, so a test that
 * needs one calls newGame before clicking.
 */
#include <cstdlib>

#include "board_fixture.h"
#include "click_cell.h"
#include "zorvan_00_layouts.h"

namespace {

// Row distance plus column distance must be 1, which also rules out wrapping: cells 4 and 5 are
// one row and three columns apart, so the sum is 4. A cell and itself give 0.
bool adjacent(int a, int b)
{
    return std::abs((a - 1) / 4 - (b - 1) / 4) + std::abs((a - 1) % 4 - (b - 1) % 4) == 1;
}

}  // namespace

TEST_F(BoardTest, BeforeTheFirstGameNoStepChangesAnything)
{
    for (int k = 1; k <= 16; ++k)
        clickCell(*form, k);
    EXPECT_EQ(form->emptycell, "");
    EXPECT_EQ(form->cellno, 0);
    EXPECT_EQ(form->saverect, TRect{});
    for (int n = 1; n <= 16; ++n)
        EXPECT_FALSE(form->cell(n).Picture().HasGraphic()) << n;
}

TEST_F(BoardTest, TileNextToTheGapSlidesIntoIt)
{
    writePicture("picture.bmp", 300, 300, 1);
    newGame("picture.bmp");
    const TRect was12 = form->cellsrc[12];
    const TRect was16 = form->cellsrc[16];
    auto before = cellPixels();

    form->I12Click(nullptr);

    EXPECT_EQ(form->cellsrc[12], was16);
    EXPECT_EQ(form->cellsrc[16], was12);
    EXPECT_EQ(form->saverect, was12);
    // cellno names the cell the tile slid into, while emptycell names the one it left.
    EXPECT_EQ(form->cellno, 16);
    EXPECT_EQ(form->emptycell, "I12");
    EXPECT_EQ(squareMismatches(12, Rect(225, 225, 300, 300), kClassicSalt), 0);
    EXPECT_EQ(squareMismatches(16, was12, 1), 0);
    // Only the two cells of the move change.
    const auto after = cellPixels();
    for (int n = 1; n <= 16; ++n)
        if (n != 12 && n != 16) {
            EXPECT_EQ(after[size_t(n - 1)], before[size_t(n - 1)]) << n;
        }
}

// Every cell against every gap position: a step goes ahead exactly when its
// cell shares an edge with the gap.
TEST_F(BoardTest, StepMovesOnlyTilesThatShareAnEdgeWithTheGap)
{
    writePicture("picture.bmp", 300, 300, 1);
    for (int gap = 1; gap <= 16; ++gap) {
        for (int k = 1; k <= 16; ++k) {
            layoutseed = 0;
            newGame("picture.bmp");
            // Walk the gap from 16 to its place along the bottom row and up
            // the column, with real moves.
            const int gr = (gap - 1) / 4, gc = (gap - 1) % 4;
            // Each click must be next to the gap. For gap 6 the clicks are 15, 14, 10, 6; for gap
            // 16 there are none.
            for (int c = 2; c >= gc; --c)
                clickCell(*form, 13 + c);
            for (int r = 2; r >= gr; --r)
                clickCell(*form, r * 4 + gc + 1);
            ASSERT_EQ(form->emptycell, "I" + std::to_string(gap));

            const auto before = cellPixels();
            clickCell(*form, k);
            if (adjacent(k, gap)) {
                EXPECT_EQ(form->emptycell, "I" + std::to_string(k)) << "gap " << gap << ", click " << k;
                EXPECT_EQ(form->cellno, gap);
            } else {
                EXPECT_EQ(form->emptycell, "I" + std::to_string(gap)) << "gap " << gap << ", click " << k;
                EXPECT_EQ(cellPixels(), before) << "gap " << gap << ", click " << k;
            }
        }
    }
}
