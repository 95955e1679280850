#include "board_fixture.h"
#include "zorvan_00_layouts.h"

namespace {

struct Failure {
    const char* what;
    bool classicFails;  // otherwise the playing picture fails
    bool notABitmap;    // otherwise the file is missing
    bool inMidGame;
};

void PrintTo(const Failure& failure, std::ostream* os)
{
    *os << failure.what;
}

}  // namespace

class FailedNewGame : public BoardTest, public ::testing::WithParamInterface<Failure> {};

// A failed new game advances the generator but leaves the current game, its
// pictures and its cells exactly as they were; the loader's error reaches
// the caller.
TEST_P(FailedNewGame, LeavesTheGameAsItWas)
{
    const Failure f = GetParam();
    writePicture("good.bmp", 300, 300, 1);
    if (f.inMidGame) {
        newGame("good.bmp");
        form->I12Click(nullptr);  // gap at 12, the gap's entry moved to 16
    }
    const std::string emptycell = form->emptycell;
    const int32_t cellno = form->cellno;
    std::vector<TRect> cellsrc;
    for (int n = 1; n <= 16; ++n)
        cellsrc.push_back(form->cellsrc[n]);
    const TBitmap* picbmp = form->picbmp.get();
    const TBitmap* classikbmp = form->classikbmp.get();
    const auto pixels = cellPixels();
    const uint32_t seed = layoutseed;

    std::string expected;
    if (f.classicFails) {
        form->exedir = folder + "elsewhere/";
        expected = "Cannot open file " + folder + "elsewhere/classik.bmp";
        form->picpath = path("good.bmp");
    } else if (f.notABitmap) {
        writeBytes(path("bad.bmp"), "BZ this file is definitely not a bitmap");
        form->picpath = path("bad.bmp");
        expected = "Bitmap image is not valid";
    } else {
        form->picpath = path("missing.bmp");
        expected = "Cannot open file " + path("missing.bmp");
    }
    if (f.classicFails && f.notABitmap) {
        form->exedir = folder;
        writeBytes(path("classik.bmp"), "this classic picture is not a bitmap");
        expected = "Bitmap image is not valid";
    }

    try {
        form->Button1Click(nullptr);
        FAIL() << "the new game did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), expected);
    }

    EXPECT_NE(layoutseed, seed);
    EXPECT_EQ(form->emptycell, emptycell);
    EXPECT_EQ(form->cellno, cellno);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(form->cellsrc[n], cellsrc[size_t(n - 1)]) << "cell " << n;
    EXPECT_EQ(form->picbmp.get(), picbmp);
    EXPECT_EQ(form->classikbmp.get(), classikbmp);
    EXPECT_EQ(cellPixels(), pixels);

    // Play goes on as before: before the first game clicks still do nothing.
    form->I16Click(nullptr);
    EXPECT_EQ(form->emptycell, f.inMidGame ? "I16" : "");
}

INSTANTIATE_TEST_SUITE_P(Board, FailedNewGame,
                         ::testing::Values(Failure{"classic missing, first game", true, false, false},
                                           Failure{"classic missing, mid-game", true, false, true},
                                           Failure{"classic not a bitmap, mid-game", true, true, true},
                                           Failure{"picture missing, first game", false, false, false},
                                           Failure{"picture missing, mid-game", false, false, true},
                                           Failure{"picture not a bitmap, first game", false, true, false},
                                           Failure{"picture not a bitmap, mid-game", false, true, true}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The layouts of a run follow the generator whether or not the games load.
TEST_F(BoardTest, LayoutSequenceAdvancesOnFailedGames)
{
    writePicture("good.bmp", 300, 300, 1);
    newGame("good.bmp");
    EXPECT_EQ(form->cellno, 1);
    EXPECT_THROW(newGame("missing.bmp"), Exception);  // the second game's layout, 1, is spent
    newGame("good.bmp");
    EXPECT_EQ(form->cellno, 5);
    EXPECT_EQ(squareMismatches(1, square(kLayouts[4][0]), 1), 0);
}
