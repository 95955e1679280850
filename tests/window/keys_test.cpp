/*
 * Sends keys to the main window's buttons and checks what follows: the window closes, a message
 * opens, a game starts, or nothing happens. kKeyCases lists the combinations, and KeyOnButtonTest
 * runs once for each row, passing it through press() and comparing the Outcome with the row's
 * expected effect. The other tests cover the Tab order, focus after a click, and keys that must
 * leave the tiles alone.
 */
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>

#include "window_fixture.h"

namespace {

// What a key did: whether the main window closed, and which message opened.
struct Outcome {
    bool closed = false;
    QString message;
};

// A key on a focused button, and what it does.
enum class Does { nothing, closes, about, update, newGame };

// One of the main window's buttons, as a member of the form.
using FormButton = TBitBtn* TForm1::*;

struct KeyCase {
    // Also becomes the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A pointer to member, because the table is built before any form exists; the test applies it
    // to its own form.
    FormButton focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Does does;
};

// GoogleTest finds this by the namespace of KeyCase and prints the name instead of the raw bytes
// of the row.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// A part of the message the command shows; nullptr where it shows none.
const char* messagePart(Does does)
{
    // Closing, starting a game and doing nothing all give nullptr, and the test then requires that
    // no message opened.
    return does == Does::about ? "ZORVAN" : does == Does::update ? "example.org" : nullptr;
}

// BitBtn1 is "EXIT", BitBtn2 "LOAD", BitBtn3 "STANDART", BitBtn4 "CLASSIK",
// BitBtn5 "ABOUT" and BitBtn6 "UPDATE". Esc clicks "EXIT" from any button
// unless Shift, Ctrl or Alt is held; Enter, Return and Space click the focused
// button.
const KeyCase kKeyCases[] = {
    {"EscWithShift", &TForm1::BitBtn5, Qt::Key_Escape, Qt::ShiftModifier, Does::nothing},
    {"EscWithCtrl", &TForm1::BitBtn5, Qt::Key_Escape, Qt::ControlModifier, Does::nothing},
    {"EscWithAlt", &TForm1::BitBtn5, Qt::Key_Escape, Qt::AltModifier, Does::nothing},
    {"EscWithShiftAndCtrl", &TForm1::BitBtn5, Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier, Does::nothing},
    {"EscOnAbout", &TForm1::BitBtn5, Qt::Key_Escape, {}, Does::closes},
    {"EscOnExit", &TForm1::BitBtn1, Qt::Key_Escape, {}, Does::closes},
    {"EscOnLoad", &TForm1::BitBtn2, Qt::Key_Escape, {}, Does::closes},
    {"EscOnStandart", &TForm1::BitBtn3, Qt::Key_Escape, {}, Does::closes},
    {"EscOnClassik", &TForm1::BitBtn4, Qt::Key_Escape, {}, Does::closes},
    {"EscOnUpdate", &TForm1::BitBtn6, Qt::Key_Escape, {}, Does::closes},
    {"ReturnOnAbout", &TForm1::BitBtn5, Qt::Key_Return, {}, Does::about},
    {"EnterOnAbout", &TForm1::BitBtn5, Qt::Key_Enter, {}, Does::about},
    {"SpaceOnAbout", &TForm1::BitBtn5, Qt::Key_Space, {}, Does::about},
    {"ReturnOnUpdate", &TForm1::BitBtn6, Qt::Key_Return, {}, Does::update},
    {"EnterOnUpdate", &TForm1::BitBtn6, Qt::Key_Enter, {}, Does::update},
    {"SpaceOnUpdate", &TForm1::BitBtn6, Qt::Key_Space, {}, Does::update},
    {"ReturnOnClassik", &TForm1::BitBtn4, Qt::Key_Return, {}, Does::newGame},
    {"EnterOnClassik", &TForm1::BitBtn4, Qt::Key_Enter, {}, Does::newGame},
    {"SpaceOnClassik", &TForm1::BitBtn4, Qt::Key_Space, {}, Does::newGame},
    {"ReturnOnExit", &TForm1::BitBtn1, Qt::Key_Return, {}, Does::closes},
    {"SpaceOnExit", &TForm1::BitBtn1, Qt::Key_Space, {}, Does::closes},
};

}  // namespace

class KeysTest : public WindowTest {
protected:
    // The watcher must exist before the key is sent, because a message opened by the key is modal
    // and keyClick returns only after it has closed. The outcome is then read from the window's
    // visibility and the first dialog seen.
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
    // BitBtn1 stands last because the order is a ring: six Tabs from it lead back to it. Button1
    // is hidden and so is passed over.
    const QWidget* order[] = {form->BitBtn2, form->BitBtn3, form->BitBtn4, form->BitBtn5, form->BitBtn6, form->BitBtn1};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The focus is on BitBtn1 again, so one step back must wrap round to BitBtn6.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn6);
}

class KeyOnButtonTest : public KeysTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOnButtonTest, DoesWhatTheTableSays)
{
    const KeyCase& c = GetParam();
    // Emptied so that \"I16\" afterwards can only come from a game this key started.
    form->emptycell.clear();
    const Outcome outcome = press(form->*c.focus, c.key, c.modifiers);
    EXPECT_EQ(outcome.closed, c.does == Does::closes);
    if (const char* part = messagePart(c.does))
        EXPECT_TRUE(outcome.message.contains(part)) << outcome.message.toStdString();
    else
        EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
    EXPECT_EQ(form->emptycell, c.does == Does::newGame ? "I16" : "");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOnButtonTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTest, AButtonTakesTheFocusWhenClicked)
{
    // The click opens the update message, which has to be closed before the focus can be checked.
    ModalWatcher watcher;
    click(form->BitBtn6->geometry().center());
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn6);
}

TEST_F(KeysTest, KeysMoveNoTile)
{
    newGame();
    moveGapThrough({12});
    // With the gap at 12, the tiles in 8, 11 and 16 could all move, so a key that reached the
    // board would have something to shift.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_A}) {
        QTest::keyClick(form->BitBtn1, key);
        EXPECT_EQ(gap(), 12);
    }
}
