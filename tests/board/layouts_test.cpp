/*
 * Checks the layout generator, the layout table and whole games played by clicks. The expected
 * boards and draws are written out here, apart from the tables the program uses. The generator's
 * state is the global layoutseed, so the tests that depend on its sequence set it back to 0 first.
 */
#include <algorithm>
#include <set>

#include "board_fixture.h"
#include "click_cell.h"
#include "solver.h"

namespace {

// The layouts as boards, rows from top to bottom; 0 is the gap.
constexpr int kBoards[5][16] = {
    {6, 10, 14, 4, 5, 2, 12, 7, 9, 13, 8, 3, 1, 15, 11, 0}, {5, 4, 11, 8, 9, 14, 10, 2, 1, 7, 3, 15, 13, 6, 12, 0},
    {15, 7, 11, 8, 4, 5, 10, 3, 13, 6, 2, 14, 9, 1, 12, 0}, {4, 1, 10, 3, 13, 6, 15, 11, 7, 12, 9, 8, 14, 5, 2, 0},
    {10, 15, 9, 3, 4, 12, 1, 11, 2, 8, 7, 14, 13, 5, 6, 0},
};

constexpr int kFirstThirtyLayouts[30] = {1, 1, 5, 2, 2, 4, 2, 1, 2, 3, 1, 3, 1, 5, 1,
                                         2, 5, 2, 4, 2, 4, 5, 4, 2, 1, 2, 3, 2, 5, 2};

// Computed here without square(), so an error there shows as a difference. Square 7 has c = 2 and
// r = 1, which gives Rect(150, 75, 225, 150).
TRect squareRect(int s)
{
    const int c = (s - 1) % 4, r = (s - 1) / 4;
    return Rect(75 * c, 75 * r, 75 * c + 75, 75 * r + 75);
}

}  // namespace

TEST(Generator, FirstThirtyDrawsOfARun)
{
    layoutseed = 0;
    for (int game = 0; game < 30; ++game) {
        EXPECT_EQ(randomdraw(5) + 1, kFirstThirtyLayouts[game]) << "game " << game + 1;
        if (game == 0) {
            EXPECT_EQ(layoutseed, 1u);
        }
        // The second seed is 1 * 134775813 + 1. Times 5 it is 673879070, still below 2^32, so the
        // draw is 0 and layout 1 comes up again.
        if (game == 1) {
            EXPECT_EQ(layoutseed, 134775814u);
        }
    }
}

TEST(Generator, StaysInRangeAndSpreadsEvenly)
{
    layoutseed = 0;
    int counts[5] = {};
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const int32_t d = randomdraw(5);
        ASSERT_GE(d, 0);
        ASSERT_LE(d, 4);
        ++counts[d];
    }
    // Each count may differ from 40000 by up to 4000.
    for (int count : counts)
        EXPECT_NEAR(count, kDraws / 5, kDraws / 50);
}

TEST_F(BoardTest, InstalWritesEachLayoutAndNothingElse)
{
    for (int layout = 1; layout <= 5; ++layout) {
        SCOPED_TRACE(layout);
        // This is none of the picture's squares, so any write to cell 16's entry would show.
        const TRect keep = Rect(1, 2, 3, 4);
        form->cellsrc[16] = keep;
        form->emptycell = "I7";
        form->cellno = 42;
        form->instal(layout);

        std::set<int> seen;
        for (int n = 1; n <= 15; ++n) {
            EXPECT_EQ(form->cellsrc[n], squareRect(kBoards[layout - 1][n - 1])) << "cell " << n;
            seen.insert(kBoards[layout - 1][n - 1]);
        }
        EXPECT_EQ(seen.size(), 15u);
        EXPECT_EQ(form->cellsrc[16], keep);
        EXPECT_EQ(form->emptycell, "I7");
        EXPECT_EQ(form->cellno, 42);
    }
}

// The first games of a run that get each layout: 1st, 4th, 10th, 6th, 3rd.
TEST_F(BoardTest, EveryLayoutIsSolvedByMoves)
{
    writePicture("picture.bmp", 300, 300, 1);
    const int gameOfLayout[5] = {1, 4, 10, 6, 3};
    for (int layout = 1; layout <= 5; ++layout) {
        SCOPED_TRACE(layout);
        layoutseed = 0;
        // The layout cannot be passed to Button1Click, so games are started until the generator
        // reaches it: layout 2 first comes up in the fourth game.
        for (int game = 1; game <= gameOfLayout[layout - 1]; ++game)
            newGame("picture.bmp");
        ASSERT_EQ(form->cellno, layout);

        Board board{};
        std::copy(std::begin(kBoards[layout - 1]), std::end(kBoards[layout - 1]), board.begin());
        const std::vector<int32_t> clicks = solveByClicks(board);
        ASSERT_FALSE(clicks.empty());
        for (int32_t k : clicks) {
            const std::string before = form->emptycell;
            clickCell(*form, k);
            // movetile() returns without a change when the gap is not next to the clicked cell, so
            // an unchanged emptycell means a refused move.
            ASSERT_NE(form->emptycell, before) << "click on cell " << k << " refused";
        }

        EXPECT_EQ(form->emptycell, "I16");
        for (int n = 1; n <= 15; ++n) {
            EXPECT_EQ(form->cellsrc[n], squareRect(n));
            EXPECT_EQ(squareMismatches(n, squareRect(n), 1), 0) << "cell " << n;
        }
        // The gap image is square 16 of classik.bmp, hence the classic salt here and salt 1 for
        // the tiles.
        EXPECT_EQ(squareMismatches(16, squareRect(16), kClassicSalt), 0);
    }
}
