#include <QApplication>
#include <QTest>

#include "window_fixture.h"

namespace {

// What a key did: whether the main window closed, and which message opened.
struct Outcome {
    bool closed = false;
    QString message;
};

}  // namespace

class KeysTest : public WindowTest {
protected:
    Outcome press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        focus->setFocus();
        Outcome outcome;
        ModalWatcher watcher;
        QTest::keyClick(focus, key, modifiers);
        outcome.closed = !form->isVisible();
        if (!watcher.seen.empty())
            outcome.message = watcher.seen[0].text;
        return outcome;
    }
};

TEST_F(KeysTest, ExitHasTheFocusAtStartAndTabFollowsTheButtons)
{
    form->activateWindow();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
    const QWidget* order[] = {form->BitBtn2, form->BitBtn3, form->BitBtn4, form->BitBtn5, form->BitBtn6, form->BitBtn1};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn6);
}

TEST_F(KeysTest, EscClicksExitFromAnyButtonUnlessShiftCtrlOrAltIsHeld)
{
    const Qt::KeyboardModifiers held[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier};
    for (Qt::KeyboardModifiers modifiers : held) {
        const Outcome outcome = press(form->BitBtn5, Qt::Key_Escape, modifiers);
        EXPECT_FALSE(outcome.closed) << int(modifiers);
        EXPECT_TRUE(outcome.message.isEmpty());
    }
    EXPECT_TRUE(press(form->BitBtn5, Qt::Key_Escape).closed);
}

TEST_F(KeysTest, EscClicksExitWithTheFocusOnLoad)
{
    EXPECT_TRUE(press(form->BitBtn2, Qt::Key_Escape).closed);
}

TEST_F(KeysTest, EnterAndSpaceClickTheFocusedButton)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        const Outcome about = press(form->BitBtn5, key);
        EXPECT_FALSE(about.closed);
        EXPECT_TRUE(about.message.contains("ZORVAN"));
        EXPECT_TRUE(press(form->BitBtn6, key).message.contains("example.org"));
        form->emptycell.clear();
        press(form->BitBtn4, key);
        EXPECT_EQ(form->emptycell, "I16");
    }
    EXPECT_TRUE(press(form->BitBtn1, Qt::Key_Space).closed);
}

TEST_F(KeysTest, EnterOnExitClosesTheWindow)
{
    EXPECT_TRUE(press(form->BitBtn1, Qt::Key_Return).closed);
}

TEST_F(KeysTest, AButtonTakesTheFocusWhenClicked)
{
    ModalWatcher watcher;
    click(form->BitBtn6->geometry().center());
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn6);
}

TEST_F(KeysTest, KeysMoveNoTile)
{
    newGame();
    moveGapThrough({12});
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_A}) {
        QTest::keyClick(form->BitBtn1, key);
        EXPECT_EQ(gap(), 12);
    }
}
