// What a screen reader is told of the windows, read through Qt's
// accessibility interfaces as its AT-SPI bridge reads them.
#include <QAccessible>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/graphics/exception.h"
#include "window_fixture.h"
#include "zorvan_00_layouts.h"

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString name(QAccessibleInterface* item)
{
    return item ? item->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The names of what a window lists, in its order.
QStringList listed(QObject* window)
{
    QAccessibleInterface* item = accessible(window);
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i)
        names << name(item->child(i));
    return names;
}

QString cellName(TForm1* form, int n)
{
    return name(accessible(&form->cell(n)));
}

// The square a picture rectangle is, read from its corner alone.
QString squareName(const TRect& source)
{
    return QStringLiteral("Square %1").arg(source.Top / 75 * 4 + source.Left / 75 + 1);
}

QStringList cellNames(TForm1* form)
{
    QStringList names;
    for (int n = 1; n <= 16; ++n)
        names << cellName(form, n);
    return names;
}

// What the cells should be named by the board's model: the gap as the gap,
// every other cell by the square it holds.
QStringList namesByModel(TForm1* form, int gap)
{
    QStringList names;
    for (int n = 1; n <= 16; ++n)
        names << (n == gap ? QStringLiteral("Gap") : squareName(form->cellsrc[n]));
    return names;
}

const QStringList kButtons = {"EXIT", "LOAD", "STANDART", "CLASSIK", "ABOUT", "UPDATE"};

class AccessibilityTest : public WindowTest {
protected:
    static std::string standard(int n)
    {
        char file[16];
        std::snprintf(file, sizeof file, "p_%02d.bmp", n);
        return file;
    }
};

}  // namespace

TEST_F(AccessibilityTest, TheMainWindowIsAFrameNamedByTheTitleThatListsItsCellsAndItsButtons)
{
    QAccessibleInterface* window = accessible(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(name(window), QString::fromStdString(Application->Title()));

    // No hidden "GAMES", no frame lines, no background picture: before the
    // first game, sixteen cells that show nothing, and the six buttons.
    QStringList expected;
    for (int n = 1; n <= 16; ++n)
        expected << "Empty";
    expected << kButtons;
    EXPECT_EQ(listed(form), expected);
    for (int n = 1; n <= 16; ++n) {
        QAccessibleInterface* cell = window->child(n - 1);
        EXPECT_EQ(cell->object(), &form->cell(n)) << n;
        EXPECT_EQ(cell->role(), QAccessible::Graphic) << n;
        EXPECT_EQ(window->indexOfChild(cell), n - 1) << n;
        EXPECT_EQ(cell->parent()->object(), form) << n;
    }
    EXPECT_EQ(window->indexOfChild(accessible(form->Button1)), -1);
    EXPECT_EQ(window->indexOfChild(accessible(form->Bevel1)), -1);
    EXPECT_EQ(window->indexOfChild(accessible(form->Image1)), -1);
}

TEST_F(AccessibilityTest, AHiddenButtonIsLeftOutOnlyWhileItIsHidden)
{
    form->Button1->setVisible(true);
    EXPECT_EQ(listed(form).mid(16), QStringList({"EXIT", "GAMES", "LOAD", "STANDART", "CLASSIK", "ABOUT", "UPDATE"}));
    form->Button1->setVisible(false);
    EXPECT_EQ(listed(form).mid(16), kButtons);
}

TEST_F(AccessibilityTest, ANewGameNamesEachCellByTheSquareOfItsLayoutAndTheGap)
{
    for (int game = 0; game < 3; ++game) {
        newGame();
        const auto& layout = kLayouts.at(size_t(form->cellno - 1));
        QStringList expected;
        for (int n = 1; n <= 15; ++n)
            expected << QStringLiteral("Square %1").arg(layout[size_t(n - 1)]);
        expected << "Gap";
        EXPECT_EQ(cellNames(form), expected) << "game " << game + 1 << ", layout " << form->cellno;
    }
}

TEST_F(AccessibilityTest, AMoveRenamesTheCellThatBecameTheGapAndTheCellTheTileSlidInto)
{
    newGame();
    const QStringList start = cellNames(form);
    click(cellCentre(12));
    ASSERT_EQ(gap(), 12);
    QStringList expected = start;
    expected[11] = "Gap";
    expected[15] = start[11];
    EXPECT_EQ(cellNames(form), expected);

    // Ignored clicks rename nothing: on the gap, on a cell not next to it.
    click(cellCentre(12));
    click(cellCentre(6));
    EXPECT_EQ(cellNames(form), expected);

    // Along a longer path, every cell keeps the name of what it shows.
    moveGapThrough({11, 7, 3, 2, 1, 5, 9, 13, 14, 15, 16, 12});
    EXPECT_EQ(cellNames(form), namesByModel(form, 12));
}

TEST_F(AccessibilityTest, ANewGameInTheMiddleOfAGameNamesTheFormerGapBySquareAgain)
{
    newGame();
    moveGapThrough({12, 8, 7});
    ASSERT_EQ(cellName(form, 7), "Gap");
    newGame();
    EXPECT_EQ(cellNames(form), namesByModel(form, 16));
    EXPECT_NE(cellName(form, 7), "Gap");
}

TEST_F(AccessibilityTest, RepaintingTheGapCellNamesItByTheSquareItsEntryHolds)
{
    // In the first game cell 16's entry has never held a tile: it is empty
    // and paints nothing, so the cell still shows, and is named, the gap.
    newGame();
    ASSERT_EQ(form->cellsrc[16], TRect{});
    form->newkartinka(16);
    EXPECT_EQ(cellName(form, 16), "Gap");

    // Once a tile has moved through it, the entry travels with the gap and
    // holds a square, which a new game leaves there.
    moveGapThrough({12});
    newGame();
    ASSERT_NE(form->cellsrc[16], TRect{});
    form->newkartinka(16);
    EXPECT_EQ(cellName(form, 16), squareName(form->cellsrc[16]));
}

TEST_F(AccessibilityTest, AFailedNewGameLeavesTheNamesAsTheCellsShowThem)
{
    newGame();
    moveGapThrough({12});
    const QStringList before = cellNames(form);
    form->picpath = path("missing.bmp");
    EXPECT_THROW(form->Button1Click(nullptr), Exception);
    EXPECT_EQ(cellNames(form), before);

    TForm1 fresh;
    fresh.exedir = folder;
    fresh.picpath = path("missing.bmp");
    EXPECT_THROW(fresh.Button1Click(nullptr), Exception);
    EXPECT_EQ(cellNames(&fresh), QStringList(16, "Empty"));
}

TEST_F(AccessibilityTest, CellsTakeNoFocusAndOfferNoAction)
{
    newGame();
    for (int n = 1; n <= 16; ++n) {
        QAccessibleInterface* cell = accessible(&form->cell(n));
        EXPECT_FALSE(cell->state().focusable) << n;
        QAccessibleActionInterface* actions = cell->actionInterface();
        EXPECT_TRUE(!actions || actions->actionNames().isEmpty()) << n;
    }
}

TEST_F(AccessibilityTest, TheChooserIsAFrameThatListsItsThumbnailsByPicture)
{
    QAccessibleInterface* chooser = accessible(Form2);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->role(), QAccessible::Window);
    EXPECT_EQ(name(chooser), "Standart picture");

    TForm2 loaded;
    loaded.FormCreate(&loaded);
    QStringList expected;
    for (int n = 1; n <= 9; ++n)
        expected << QStringLiteral("Picture %1, p_0%1.bmp").arg(n);
    // Hidden, as it is until "STANDART", and shown: no frame line listed.
    EXPECT_EQ(listed(&loaded), expected);
    loaded.Show();
    EXPECT_EQ(listed(&loaded), expected);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(accessible(&loaded)->child(i)->role(), QAccessible::Graphic) << i + 1;
}

TEST_F(AccessibilityTest, AThumbnailThatShowsNoPictureIsNamedEmpty)
{
    struct Case {
        const char* what;
        int file;
        bool zeroBytes;  // else missing
        std::vector<int> empty;
    };
    const Case cases[] = {
        {"p_05.bmp missing: it and all after it stay empty", 5, false, {5, 6, 7, 8, 9}},
        {"p_01.bmp missing: none loads", 1, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"p_03.bmp of zero bytes: loaded, but shows nothing", 3, true, {3}},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 9; ++n)
            writePicture(standard(n), uint32_t(10 + n));
        const QString broken = QString::fromStdString(path(standard(c.file)));
        QFile::remove(broken);
        if (c.zeroBytes) {
            QFile file(broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        TForm2 chooser;
        try {
            chooser.FormCreate(&chooser);
        } catch (const Exception&) {
        }
        QStringList expected;
        for (int n = 1; n <= 9; ++n) {
            const bool empty = std::find(c.empty.begin(), c.empty.end(), n) != c.empty.end();
            expected << QStringLiteral("Picture %1, ").arg(n) +
                            (empty ? QStringLiteral("empty") : QStringLiteral("p_0%1.bmp").arg(n));
        }
        EXPECT_EQ(listed(&chooser), expected) << c.what;
    }
}
