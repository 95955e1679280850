#include <QTest>

#include "window_fixture.h"

// Moves run from the mouse as the window routes it.
class RoutingTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        newGame();
    }
};

TEST_F(RoutingTest, AClickOnACellNextToTheGapMovesItsTile)
{
    struct Case {
        std::initializer_list<int> path;  // from the gap at 16
        int clicked;
        int gapAfter;
    };
    const Case cases[] = {
        {{}, 12, 12},  {{}, 15, 15},       {{}, 11, 16},          {{}, 16, 16},          {{}, 8, 16},
        {{12}, 8, 8},  {{12}, 11, 11},     {{12}, 16, 16},        {{12}, 12, 12},        {{12}, 7, 12},
        {{12}, 4, 12}, {{12, 8, 4}, 3, 3}, {{12, 8, 7, 6}, 2, 2}, {{12, 8, 7, 6}, 5, 5}, {{12, 8, 7, 6}, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click " << c.clicked);
        newGame();
        moveGapThrough(c.path);
        click(cellCentre(c.clicked));
        EXPECT_EQ(gap(), c.gapAfter);
    }
}

TEST_F(RoutingTest, TheBackgroundRunsTheStepOfCellOne)
{
    // Inside the outline: off the board, in the strips between the board and
    // the left, right and bottom frame lines, and over cell 1.
    const QPoint background[] = {{30, 215}, {650, 300}, {366, 30}, {219, 200}, {520, 200}, {300, 380}, cellCentre(1)};
    struct Case {
        std::initializer_list<int> path;
        int gapAfter;
    };
    const Case cases[] = {
        {{12, 8, 7, 6, 2}, 1}, {{12, 8, 7, 6, 5}, 1}, {{12, 8, 7, 6}, 6}, {{12, 8, 7, 6, 2, 1}, 1}, {{}, 16},
    };
    for (const Case& c : cases)
        for (QPoint at : background) {
            SCOPED_TRACE(testing::Message() << "at " << at.x() << "," << at.y() << " gap after " << c.gapAfter);
            newGame();
            moveGapThrough(c.path);
            click(at);
            EXPECT_EQ(gap(), c.gapAfter);
        }
}

TEST_F(RoutingTest, APressIsAClickOnlyWhereItIsReleased)
{
    // Press on cell 12, release on cell 11: no click on either.
    press(cellCentre(12));
    release(cellCentre(11));
    EXPECT_EQ(gap(), 16);
    // Press and release on cell 12, dragged within it.
    press(cellCentre(12) - QPoint(30, 30));
    release(cellCentre(12) + QPoint(30, 30));
    EXPECT_EQ(gap(), 12);

    // Press over cell 1 goes to the background, so its release anywhere in
    // the window is a click on the background.
    newGame();
    moveGapThrough({12, 8, 7, 6, 2});
    press(cellCentre(1));
    release(cellCentre(6));
    EXPECT_EQ(gap(), 1);
}

TEST_F(RoutingTest, TheTopFrameLineTakesTheTopRowOfCellsOneToFour)
{
    newGame();
    moveGapThrough({12, 8, 4, 3});
    click(QPoint(330, 80));  // top row of cell 2
    EXPECT_EQ(gap(), 3);
    click(QPoint(480, 80));  // top row of cell 4
    EXPECT_EQ(gap(), 3);
    click(QPoint(330, 81));  // one row lower is cell 2
    EXPECT_EQ(gap(), 2);
    click(QPoint(250, 80));  // top row of cell 1 is the frame line, not the background
    EXPECT_EQ(gap(), 2);
    click(QPoint(250, 81));
    EXPECT_EQ(gap(), 1);
    // The other frame lines too.
    newGame();
    moveGapThrough({12, 8, 7, 6, 2});
    for (QPoint line : {QPoint(217, 200), QPoint(218, 200), QPoint(521, 200), QPoint(400, 382)}) {
        click(line);
        EXPECT_EQ(gap(), 2) << line.x() << "," << line.y();
    }
}

TEST_F(RoutingTest, TheSecondPressOfADoubleClickIsNoClick)
{
    doubleClick(cellCentre(12));
    EXPECT_EQ(gap(), 12);  // the first press and release moved it; the second did nothing
    newGame();
    moveGapThrough({12, 8, 7, 6, 2});
    doubleClick(QPoint(30, 215));
    EXPECT_EQ(gap(), 1);
}

TEST_F(RoutingTest, OtherButtonsMoveNothing)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(form->windowHandle(), button, {}, cellCentre(12));
        EXPECT_EQ(gap(), 16);
    }
}

TEST_F(RoutingTest, OtherButtonsPressedDuringALeftClickDoNotCancelIt)
{
    QWindow* window = form->windowHandle();
    for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(other == Qt::RightButton ? "right" : "middle");
        newGame();
        QTest::mousePress(window, Qt::LeftButton, {}, cellCentre(12));
        QTest::mousePress(window, other, {}, cellCentre(12));
        QTest::mouseRelease(window, other, {}, cellCentre(12));
        EXPECT_EQ(gap(), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, cellCentre(12));
        EXPECT_EQ(gap(), 12);

        // "CLASSIK", a button: its game puts the gap back at 16.
        const QPoint classik = form->BitBtn4->geometry().center();
        QTest::mousePress(window, Qt::LeftButton, {}, classik);
        QTest::mousePress(window, other, {}, classik);
        QTest::mouseRelease(window, other, {}, classik);
        QTest::mouseRelease(window, Qt::LeftButton, {}, classik);
        EXPECT_EQ(gap(), 16);
    }
}

TEST_F(RoutingTest, AMoveAfterAFirstGameWithoutPicturesDoesNoHarm)
{
    // A fresh run whose first game failed on the classic picture.
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    layoutseed = 0;
    {
        ModalWatcher closer;
        Application->CreateForm(form);
        Form1 = form;
    }
    form->exedir = folder + "nowhere/";
    form->picpath = path("classik.bmp");
    ModalWatcher closer;
    click(form->BitBtn4->geometry().center());
    ASSERT_EQ(closer.seen.size(), 1u);
    for (int k : {12, 15, 1, 16}) {
        click(cellCentre(k));
        EXPECT_TRUE(form->isVisible());
    }
}
