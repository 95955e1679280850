/*
 * Counts the main window's activation events while the chooser, message windows, the file dialog
 * or a foreign window take the focus and give it back. A test notes form->activations before the
 * step and compares it afterwards; where settle() and a second comparison follow, an event that
 * came late or twice would show. The gap is the second witness, because the event moves cell 16's
 * tile whenever the gap lies beside it.
 */
#include <QApplication>
#include <QFileDialog>
#include <QTest>

#include "framework/qt/desktop/activation.h"
#include "window_fixture.h"

// The main window's activation event, and the move of cell 16 it runs.
class ActivationTest : public WindowTest {
protected:
    // The window system gives the main window the focus, as a window manager
    // would when the user comes back to it.
    void focusMainWindow()
    {
        // activateWindow() only asks the window system for the focus; the answer comes back as an
        // event, so settle() must follow before a count is read.
        form->activateWindow();
        settle();
    }

    // A failed ASSERT in here leaves this helper only, and the calling test goes on.
    void showChooser()
    {
        click(form->BitBtn3->geometry().center());
        settle();
        ASSERT_TRUE(Form2->isVisible());
        ASSERT_EQ(activation::current(), Form2);
    }
};

TEST_F(ActivationTest, TheFirstShowingRaisesItOnce)
{
    EXPECT_EQ(form->activations, 1);
    EXPECT_EQ(activation::current(), form);
    focusMainWindow();
    EXPECT_EQ(form->activations, 1);
    EXPECT_TRUE(form->emptycell.empty());
}

TEST_F(ActivationTest, ChoosingAPictureHidesTheChooserAndRaisesItAfterTheNewGame)
{
    newGame();
    moveGapThrough({12});
    showChooser();
    const int before = form->activations;
    std::string emptycellAtActivation;
    // The slot copies emptycell while the event is being raised, so the check below sees the game
    // as the event found it, not as it stood after the click.
    QObject::connect(form, &TForm::OnActivate, form, [&] { emptycellAtActivation = form->emptycell; });
    QTest::mouseClick(Form2->windowHandle(), Qt::LeftButton, {}, QPoint(70, 70));  // thumbnail 1
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(form->activations, before + 1);
    EXPECT_EQ(emptycellAtActivation, "I16");
    EXPECT_EQ(form->picpath, path("p_01.bmp"));
    EXPECT_EQ(activation::current(), form);
    settle();
    EXPECT_EQ(form->activations, before + 1);
}

TEST_F(ActivationTest, ClosingTheChooserWithoutAChoiceMovesTileSixteenWhenTheGapIsAt12Or15)
{
    struct Case {
        std::initializer_list<int> path;
        int gapAfter;
    };
    // With four cells to a row, 12 lies above 16 and 15 to its left, so the tile of 16 slides over
    // and the gap becomes 16. The empty path leaves the gap on 16 itself, and 11 touches 16 on no
    // side, so nothing moves in those two cases.
    for (const Case& c : {Case{{12}, 16}, Case{{15}, 16}, Case{{}, 16}, Case{{12, 11}, 11}}) {
        newGame();
        moveGapThrough(c.path);
        showChooser();
        const int before = form->activations;
        Form2->close();
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_EQ(form->activations, before + 1);
        EXPECT_EQ(gap(), c.gapAfter);
        settle();
        EXPECT_EQ(form->activations, before + 1);
    }
}

TEST_F(ActivationTest, AClickOnTheMainWindowWhileTheChooserHoldsTheFocusActivatesFirst)
{
    newGame();
    moveGapThrough({12});
    showChooser();
    const int before = form->activations;
    // The result shows the order. Activation first takes the gap from 12 to 16, and the click on 8
    // then finds no gap beside it. Were the click handled first, the gap would go to 8 and stay
    // there.
    click(cellCentre(8));
    EXPECT_EQ(form->activations, before + 1);
    EXPECT_EQ(gap(), 16);  // cell 16's tile moved up; cell 8 was then no neighbour of the gap
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(activation::current(), form);
}

TEST_F(ActivationTest, TheWindowSystemFocusingTheMainWindowAfterTheChooserRaisesIt)
{
    newGame();
    moveGapThrough({15});
    showChooser();
    const int before = form->activations;
    focusMainWindow();
    EXPECT_EQ(form->activations, before + 1);
    EXPECT_EQ(gap(), 16);
}

TEST_F(ActivationTest, MessageWindowsAndTheFileDialogLeaveItAlone)
{
    newGame();
    moveGapThrough({12});
    const int before = form->activations;
    struct Case {
        const char* what;
        TBitBtn* button;
    };
    for (const Case& c :
         {Case{"about", form->BitBtn5}, Case{"update", form->BitBtn6}, Case{"file dialog", form->BitBtn2}}) {
        SCOPED_TRACE(c.what);
        ModalWatcher watcher([](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        click(c.button->geometry().center());
        ASSERT_EQ(watcher.seen.size(), 1u);
        // While the file dialog is open the main form still holds the activation; while either
        // message window is open it does not.
        EXPECT_EQ(watcher.seen[0].activationRecord == form, c.button == form->BitBtn2);
        EXPECT_EQ(activation::current(), form);
        focusMainWindow();
        EXPECT_EQ(form->activations, before);
        // A raised event would have taken the gap from 12 to 16.
        EXPECT_EQ(gap(), 12);
    }
}

TEST_F(ActivationTest, AnErrorBoxOverTheChooserGivesTheFocusBackToIt)
{
    showChooser();
    // The same click on the chooser starts a game in an earlier test; without this file it ends in
    // an error box instead.
    std::remove(path("classik.bmp").c_str());
    const int before = form->activations;
    ModalWatcher watcher;
    QTest::mouseClick(Form2->windowHandle(), Qt::LeftButton, {}, QPoint(70, 70));
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(activation::current(), Form2);
    settle();
    EXPECT_EQ(form->activations, before);
}

TEST_F(ActivationTest, ComingBackFromAnotherWindowRaisesNothing)
{
    newGame();
    moveGapThrough({12});
    const int before = form->activations;
    QWidget elsewhere;  // stands for another program's window: no form of ours
    elsewhere.show();
    elsewhere.activateWindow();
    settle();
    focusMainWindow();
    EXPECT_EQ(form->activations, before);
    EXPECT_EQ(gap(), 12);
}
