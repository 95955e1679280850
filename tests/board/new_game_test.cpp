/*
 * Plays new games on generated pictures and checks the board's rectangles, gap and pixels before,
 * during and after them. The fixture writes a picture, newGame points the form at it and presses
 * the button, and squareMismatches compares a cell with the square that kLayouts assigns to it.
 * The salts keep pictures apart, so a cell painted from the wrong file is noticed. The expected
 * layout depends on layoutseed, which SetUp resets, so the number of games started before a check
 * matters.
 */
#include "board_fixture.h"
#include "zorvan_00_layouts.h"

TEST_F(BoardTest, WindowStartsWithEmptyBoard)
{
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(form->cellsrc[n], TRect{});
        EXPECT_FALSE(form->cell(n).Picture().HasGraphic());
    }
    EXPECT_EQ(form->emptycell, "");
    EXPECT_EQ(form->cellno, 0);
    EXPECT_EQ(form->tilerect, TRect{});
    EXPECT_EQ(form->blankrect, TRect{});
    EXPECT_EQ(form->saverect, TRect{});
    EXPECT_EQ(form->picbmp, nullptr);
    EXPECT_EQ(form->classikbmp, nullptr);
}

TEST_F(BoardTest, CellsArePlacedOnTheBoard)
{
    for (int n = 1; n <= 16; ++n) {
        const QRect g = form->cell(n).geometry();
        // Cells run row by row from 1: cell 6 has column 5 % 4 = 1 and row 5 / 4 = 1, so it lies
        // at (295, 155).
        EXPECT_EQ(g, QRect(220 + 75 * ((n - 1) % 4), 80 + 75 * ((n - 1) / 4), 75, 75)) << n;
    }
}

TEST_F(BoardTest, FirstCanvasUseGivesTheCellAWhiteBitmapOfItsSize)
{
    TCanvas& canvas = form->cell(5).Canvas();
    const TBitmap* bitmap = form->cell(5).Picture().Graphic();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 75);
    EXPECT_EQ(bitmap->Height(), 75);
    EXPECT_EQ(bitmap->Pixel(40, 40), bmp::kOpaqueWhite);
    // A second call must hand back the same canvas, not start a fresh one.
    EXPECT_EQ(&form->cell(5).Canvas(), &canvas);
}

// Pictures of several sizes: only the top-left 300 x 300 is played, unscaled;
// squares beyond a smaller picture show black.
TEST_F(BoardTest, NewGamePaintsTheLayoutSquaresAndTheGap)
{
    struct Case {
        int32_t w, h;
    } cases[] = {{300, 300}, {640, 480}, {301, 333}, {160, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // Restarting the generator gives each size the first layout; left running, the third game
        // would get layout 5.
        layoutseed = 0;
        writePicture("picture.bmp", c.w, c.h, 1);
        newGame("picture.bmp");

        EXPECT_EQ(form->cellno, 1);
        EXPECT_EQ(form->emptycell, "I16");
        EXPECT_EQ(form->tilerect, Rect(0, 0, 75, 75));
        EXPECT_EQ(form->blankrect, Rect(225, 225, 300, 300));
        EXPECT_EQ(form->saverect, TRect{});
        for (int n = 1; n <= 15; ++n)
            EXPECT_EQ(squareMismatches(n, square(kLayouts[0][n - 1]), 1, c.w, c.h), 0) << "cell " << n;
        EXPECT_EQ(squareMismatches(16, Rect(225, 225, 300, 300), kClassicSalt), 0);
    }
}

TEST_F(BoardTest, ClassicPictureAsPlayingPictureIsReadIntoTwoBitmaps)
{
    newGame("classik.bmp");
    ASSERT_NE(form->picbmp, nullptr);
    EXPECT_NE(form->picbmp.get(), form->classikbmp.get());
    EXPECT_EQ(squareMismatches(1, square(kLayouts[0][0]), kClassicSalt), 0);
}

TEST_F(BoardTest, BitmapIsReadByContentNotByName)
{
    // The content is a bitmap despite the .png ending, so loading succeeds only if the name is not
    // used to choose the format.
    writePicture("picture.png", 300, 300, 2);
    newGame("picture.png");
    EXPECT_EQ(squareMismatches(1, square(kLayouts[0][0]), 2), 0);

    writeBytes(path("fake.bmp"), "GIF89a this is no bitmap at all, whatever its name says");
    form->picpath = path("fake.bmp");
    try {
        form->Button1Click(nullptr);
        FAIL() << "a file that is not a bitmap loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid");
    }
}

TEST_F(BoardTest, ZeroBytePictureStartsAGameOnBlackTiles)
{
    // An empty file is not an error here, unlike one with wrong content: the cells still get full
    // 75 x 75 bitmaps, and the gap still comes from the classic picture.
    writeBytes(path("empty.bmp"), "");
    newGame("empty.bmp");
    EXPECT_EQ(form->emptycell, "I16");
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(mismatches(n, [](int32_t, int32_t) { return bmp::kOpaqueBlack; }), 0) << n;
    EXPECT_EQ(squareMismatches(16, Rect(225, 225, 300, 300), kClassicSalt), 0);
}

TEST_F(BoardTest, NewkartinkaPaintsOnlyCellsOneToSixteen)
{
    writePicture("picture.bmp", 300, 300, 1);
    newGame("picture.bmp");
    // Layouts fill only entries 1 to 15, so cell 16 needs a square set by hand before it can be
    // painted from the picture.
    form->cellsrc[16] = square(7);
    const auto before = cellPixels();
    // 0 and 17 are the nearest numbers outside the range; the extremes would expose index
    // arithmetic that overflows.
    for (int32_t n : {0, 17, -1, INT32_MIN, INT32_MAX})
        form->newkartinka(n);
    EXPECT_EQ(cellPixels(), before);

    // Cell 16 is painted from the playing picture, not with the gap image.
    form->newkartinka(16);
    EXPECT_EQ(squareMismatches(16, square(7), 1), 0);
}

TEST_F(BoardTest, NewGameInMidGameBringsTheGapBackAndRepaintsEveryCell)
{
    writePicture("a.bmp", 300, 300, 1);
    writePicture("b.bmp", 300, 300, 2);
    newGame("a.bmp");
    // The gap goes from 16 to 12 and then to 8. The first move puts cell 12's square,
    // kLayouts[0][11], into entry 16, and neither the second move nor the new game replaces it.
    form->I12Click(nullptr);
    form->I8Click(nullptr);
    ASSERT_EQ(form->emptycell, "I8");

    newGame("b.bmp");  // the second game of a run: layout 1 again
    EXPECT_EQ(form->emptycell, "I16");
    EXPECT_EQ(form->cellno, 1);
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(squareMismatches(n, square(kLayouts[0][n - 1]), 2), 0) << "cell " << n;
    EXPECT_EQ(squareMismatches(16, Rect(225, 225, 300, 300), kClassicSalt), 0);
    // The moves' exchanges are kept in the entry that no layout writes.
    EXPECT_EQ(form->cellsrc[16], square(kLayouts[0][11]));
}
