/*
 * Drives the picture chooser, TForm2, beside a real main window and checks its layout, thumbnail
 * loading and clicks. The fixture writes nine numbered pictures and a classic one into a temporary
 * folder, then publishes the main window through the global Form1. Each test calls createChooser
 * after preparing the files, because thumbnails are read at that moment. Clicks then start games
 * whose effect is read back from the main window's picpath, emptycell and first cell.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "bmp_file.h"
#include "framework/graphics/exception.h"
#include "framework/graphics/stretch.h"
#include "modal_watcher.h"
#include "zorvan_00.h"
#include "zorvan_01.h"

namespace {

// XOR with a multiple of n gives the same coordinates a different colour in each of the nine
// pictures. For n = 9 the product is 0x117753F, one bit beyond 24; comparisons that OR in
// 0xFF000000 absorb that bit.
uint32_t pictureColour(int32_t x, int32_t y, int n)
{
    return coordinateColour(x, y, 0) ^ (uint32_t(n) * 0x1F0D07u);
}

// Top-left corners in the chooser's client coordinates, with thumbnail n at index n - 1. A step of
// 130 leaves 10 pixels between the 120-pixel images.
const QPoint kThumbnailPlaces[9] = {{10, 10},   {140, 10}, {270, 10},  {10, 140}, {140, 140},
                                    {270, 140}, {10, 270}, {140, 270}, {270, 270}};

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString() + "/";
        // Salt 3 sets the classic picture apart from the numbered ones, which build on salt 0.
        writeBmp24(folder + "classik.bmp", 300, 300, [](int32_t x, int32_t y) { return coordinateColour(x, y, 3); });
        for (int n = 1; n <= 9; ++n)
            writeStandard(n, 300, 300, n);
        layoutseed = 0;
        main = std::make_unique<TForm1>();
        main->exedir = folder;
        // The chooser is constructed without being given a main window, so the global has to be
        // set before any thumbnail is clicked.
        Form1 = main.get();
    }

    // The chooser goes first, while the main window still exists. Form1 is then cleared before the
    // fixture's members are destroyed, so it never points at a deleted window.
    void TearDown() override
    {
        chooser.reset();
        Form1 = nullptr;
    }

    std::string standard(int n) const
    {
        // Two digits with a leading zero: 8 gives p_08.bmp, eight characters and a terminator,
        // well within the buffer.
        char name[16];
        std::snprintf(name, sizeof name, "p_%02d.bmp", n);
        return folder + name;
    }

    void writeStandard(int n, int32_t w, int32_t h, int colours)
    {
        writeBmp24(standard(n), w, h, [colours](int32_t x, int32_t y) { return pictureColour(x, y, colours); });
    }

    // Creates the chooser and loads its thumbnails; returns the loader's
    // message, or "" when all loaded.
    std::string createChooser()
    {
        chooser = std::make_unique<TForm2>();
        try {
            // FormCreate is called by hand so that a loading error arrives here as an exception.
            // The chooser stays alive after a failure, which lets a test inspect the thumbnails
            // loaded up to then.
            chooser->FormCreate(chooser.get());
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }

    // Looks the control up by its object name; the result is null if no such child exists.
    TImage* thumbnail(int n) const { return chooser->findChild<TImage*>("Image" + QString::number(n)); }

    // A click with the mouse at a client point of the chooser, delivered to
    // whatever control lies there.
    void clickChooser(QPoint at) { QTest::mouseClick(chooser->windowHandle(), Qt::LeftButton, {}, at); }

    // The first cell shows square 6 of the picture in layout 1.
    bool firstCellShowsPicture(int colours) const
    {
        // Square 6 starts at (75, 75), so the cell's pixel (3, 4) is the picture's (78, 79).
        // Unequal offsets also reveal swapped axes. A cell without a bitmap counts as not showing
        // the picture.
        const TBitmap* cell = main->cell(1).Picture().Graphic();
        return cell && cell->Pixel(3, 4) == (0xFF000000u | pictureColour(75 + 3, 75 + 4, colours));
    }

    QTemporaryDir dir;
    std::string folder;
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm2> chooser;
};

}  // namespace

TEST_F(ChooserTest, WindowAndControlsAreWhereTheyBelong)
{
    ASSERT_EQ(createChooser(), "");
    EXPECT_EQ(chooser->windowTitle(), "Standart picture");
    EXPECT_EQ(chooser->Color(), QColor(128, 0, 0));
    EXPECT_FALSE(chooser->isVisible());
    // The minimum size follows from the controls: the last column ends at 270 + 120 = 390, and the
    // lowest bevels fill row 390, which needs a height of 391.
    EXPECT_GE(chooser->width(), 390);
    EXPECT_GE(chooser->height(), 391);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(thumbnail(n)->geometry(), QRect(kThumbnailPlaces[n - 1], QSize(120, 120))) << n;
        EXPECT_TRUE(thumbnail(n)->Stretch());
    }
    // Listed by bevel number, not by position, so neighbours in the table may lie far apart in the
    // window.
    const QPoint bevels[18] = {{10, 10},   {270, 10},  {140, 10},  {10, 260}, {140, 130}, {270, 260},
                               {10, 268},  {140, 268}, {270, 138}, {10, 130}, {10, 138},  {140, 138},
                               {140, 260}, {270, 270}, {270, 130}, {10, 390}, {140, 390}, {270, 390}};
    for (int n = 1; n <= 18; ++n) {
        auto* bevel = chooser->findChild<QWidget*>("Bevel" + QString::number(n));
        ASSERT_NE(bevel, nullptr) << n;
        EXPECT_EQ(bevel->geometry(), QRect(bevels[n - 1], QSize(120, 1))) << n;
    }
}

// Each thumbnail holds its picture decoded straight to the size it is drawn
// at, the whole picture stretched into it.
TEST_F(ChooserTest, ThumbnailsHoldTheWholePicturesAtTheirDrawnSize)
{
    // One picture that is not square makes the horizontal and vertical scales differ, so a mix-up
    // of the two would show.
    writeStandard(4, 640, 480, 4);
    ASSERT_EQ(createChooser(), "");
    for (int n = 1; n <= 9; ++n) {
        const TBitmap* bitmap = thumbnail(n)->Picture().Graphic();
        ASSERT_NE(bitmap, nullptr) << n;
        ASSERT_EQ(bitmap->Width(), 120) << n;
        ASSERT_EQ(bitmap->Height(), 120) << n;
        const int32_t width = n == 4 ? 640 : 300, height = n == 4 ? 480 : 300;
        // Entry i is the source column or row that drawn pixel i is taken from, so the expected
        // colour is looked up at columns[117], rows[17].
        const std::vector<int32_t> columns = stretch::sources(width, 120), rows = stretch::sources(height, 120);
        EXPECT_EQ(bitmap->Pixel(117, 17), 0xFF000000u | pictureColour(columns[117], rows[17], n)) << n;
    }
    // The thumbnail shows the whole picture scaled into 120 x 120: its last
    // pixel comes from the picture's bottom-right corner.
    chooser->Show();
    const QImage shown = thumbnail(4)->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(120, 120));
    // One drawn pixel stands for about 5.3 x 4 picture pixels, so any colour from the 12 x 10
    // block in the corner is accepted rather than one exact source pixel.
    bool fromCorner = false;
    for (int32_t y = 470; y < 480; ++y)
        for (int32_t x = 628; x < 640; ++x)
            fromCorner |= (shown.pixel(119, 119) & 0xFFFFFFu) == pictureColour(x, y, 4);
    EXPECT_TRUE(fromCorner);
}

// The first file that fails ends the loading; the later thumbnails stay
// empty even though their files exist. A zero-byte file is a blank
// thumbnail and the loading goes on.
TEST_F(ChooserTest, LoadingStopsAtTheFirstFailure)
{
    // Only picture 5 is missing; 6 to 9 remain on disk, so their empty thumbnails prove that
    // loading stopped.
    std::remove(standard(5).c_str());
    writeBytes(standard(2), "");
    EXPECT_EQ(createChooser(), "Cannot open file " + standard(5));
    for (int n = 1; n <= 9; ++n) {
        const TBitmap* bitmap = thumbnail(n)->Picture().Graphic();
        if (n == 2) {
            ASSERT_NE(bitmap, nullptr);
            EXPECT_TRUE(bitmap->Empty());
        } else if (n < 5) {
            ASSERT_NE(bitmap, nullptr) << n;
            EXPECT_EQ(bitmap->Width(), 120) << n;
        } else {
            // Null here means nothing was ever loaded, unlike thumbnail 2, which has a bitmap that
            // is empty.
            EXPECT_EQ(bitmap, nullptr) << n;
        }
    }
}

TEST_F(ChooserTest, ClickOnAThumbnailStartsAGameAndHidesTheChooser)
{
    ASSERT_EQ(createChooser(), "");
    chooser->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
    // Index 7 is thumbnail 8, and the offset of 60 hits its centre, at client point (200, 330).
    clickChooser(kThumbnailPlaces[7] + QPoint(60, 60));
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(main->picpath, standard(8));
    EXPECT_EQ(main->emptycell, "I16");
    EXPECT_TRUE(firstCellShowsPicture(8));
}

// The lines on the top rows of thumbnails 1, 2, 3 and 9 take the clicks
// there; one row lower the thumbnail takes them.
TEST_F(ChooserTest, BevelRowsEatClicks)
{
    ASSERT_EQ(createChooser(), "");
    for (int n : {1, 2, 3, 9}) {
        SCOPED_TRACE(n);
        // The second click of the previous round hid the chooser, so it must be shown again before
        // it can take clicks.
        chooser->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
        const std::string before = main->picpath;
        // For thumbnail 1 this is (60, 10), on the one-pixel bevel at y = 10; the later click at
        // (60, 11) falls just below it.
        clickChooser(kThumbnailPlaces[n - 1] + QPoint(50, 0));
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_EQ(main->picpath, before);
        clickChooser(kThumbnailPlaces[n - 1] + QPoint(50, 1));
        EXPECT_FALSE(chooser->isVisible());
        EXPECT_EQ(main->picpath, standard(n));
    }
}

TEST_F(ChooserTest, FailedGameKeepsTheChooserOpen)
{
    ASSERT_EQ(createChooser(), "");
    // The thumbnails do not depend on this file, so the failure comes from starting the game.
    std::remove((folder + "classik.bmp").c_str());
    chooser->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
    {
        // The watcher has to exist before the click, since the error box opens while the click is
        // still being handled.
        ModalWatcher watcher;
        clickChooser(kThumbnailPlaces[0] + QPoint(60, 60));
        ASSERT_EQ(watcher.seen.size(), 1u);
        // The box shows the loader's message with a full stop added.
        EXPECT_EQ(watcher.seen[0].text.toStdString(), "Cannot open file " + folder + "classik.bmp.");
    }
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(main->emptycell, "");
}

TEST_F(ChooserTest, ReplacedFileKeepsOldThumbnailButPlaysTheNewPicture)
{
    ASSERT_EQ(createChooser(), "");
    writeStandard(3, 300, 300, 7);
    // Picture and thumbnail are both square, so one source index serves for column and row alike.
    const int32_t source = stretch::sources(300, 120)[10];
    EXPECT_EQ(thumbnail(3)->Picture().Graphic()->Pixel(10, 10), 0xFF000000u | pictureColour(source, source, 3));
    // The game reads the file again: the thumbnail keeps colours 3 while the first cell shows
    // colours 7.
    chooser->Image3Click(nullptr);
    EXPECT_TRUE(firstCellShowsPicture(7));
}

TEST_F(ChooserTest, ShowsAgainWhereTheUserLeftIt)
{
    ASSERT_EQ(createChooser(), "");
    chooser->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
    chooser->move(chooser->pos() + QPoint(37, 21));
    // The position is read back after the move, so the check compares with where the window really
    // ended up.
    const QPoint moved = chooser->pos();
    chooser->Close();
    EXPECT_FALSE(chooser->isVisible());
    chooser->Show();
    EXPECT_EQ(chooser->pos(), moved);
}

// The main window's own commands start games without touching the chooser.
TEST_F(ChooserTest, ClassikWhileTheChooserIsOpenLeavesItOpen)
{
    ASSERT_EQ(createChooser(), "");
    chooser->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser.get()));
    // This starts the classic game from the main window, so unlike a thumbnail click it must not
    // hide the chooser.
    main->BitBtn4Click(nullptr);
    EXPECT_EQ(main->emptycell, "I16");
    EXPECT_EQ(main->picpath, folder + "classik.bmp");
    EXPECT_TRUE(chooser->isVisible());
}
