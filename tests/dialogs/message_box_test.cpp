// The message window of ShowMessage: centred on the screen, its text word
// wrapped (a carriage return and line feed start a new line), one OK button
// and no icon.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <string>

#include "framework/qt/dialogs/show_message.h"
#include "modal_watcher.h"

// ShowMessage returns only after its box has closed, so the box is measured inside the watcher's
// callback, which copies the results into the local seen and then closes the box. The expectations
// run after each call, on those copies and on the watcher's own record. The long text tests width
// and wrapping, the short one the line break, and both test the centring.
TEST(ShowMessage, IsCentredWordWrappedWithOneOk)
{
    struct Seen {
        QRect place;
        bool wraps = false;
        int buttons = 0;
    } seen;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen.place = box->frameGeometry();
        seen.buttons = int(box->buttons().size());
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == box->text())
                seen.wraps = label->wordWrap();
        // Qt treats the only button of a message box as its escape button, so this key ends the
        // modal call.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "word ";
    ShowMessage(longText);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.wraps);
    EXPECT_LT(seen.place.width(), screen.width());
    EXPECT_LE((seen.place.center() - screen.center()).manhattanLength(), 1);

    ShowMessage("short\r\ntwo lines");
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[1].text, "short\ntwo lines");
    EXPECT_LE((seen.place.center() - screen.center()).manhattanLength(), 1);
}
