// The dialogs whose size the program leaves to their contents, the "LOAD"
// dialog and the message boxes, on screens smaller than those contents want:
// each is whole on the work area, frame included, and what it shows is whole
// in it. The screen is the one that the offscreen platform is given.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>
#include <string>

#include "framework/qt/dialogs/error_box.h"
#include "framework/qt/dialogs/show_message.h"
#include "framework/qt/dialogs/topenpicturedialog.h"
#include "modal_watcher.h"

namespace {

std::string describe(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

struct Seen {
    QRect outer;
    QRect inside;  // what the dialog shows, in its own coordinates
    QRect client;
    QString text;
};

// Where the modal window that run opens lies once it is on the screen, and
// what of it the part named `inside` takes (the whole window where none).
Seen runModal(const std::function<void()>& run, const char* inside)
{
    Seen seen;
    ModalWatcher watcher([&](QWidget* modal) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
        QCoreApplication::processEvents();
        seen.outer = modal->frameGeometry();
        seen.client = modal->rect();
        seen.inside = modal->rect();
        if (inside) {
            auto* part = modal->findChild<QWidget*>(QString::fromLatin1(inside));
            EXPECT_NE(part, nullptr) << inside;
            if (part)
                seen.inside = QRect(part->mapTo(modal, QPoint(0, 0)), part->size());
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.text = box->text();
        modal->close();
    });
    run();
    EXPECT_EQ(watcher.seen.size(), 1u);
    return seen;
}

}  // namespace

TEST(SmallScreen, TheLoadDialogAndItsPreviewAreWhole)
{
    std::printf("work area %s\n", describe(workArea()).c_str());
    const Seen seen = runModal(
        [] {
            TOpenPictureDialog dialog;
            dialog.Filter = "File type bmp|*.bmp";
            dialog.Execute();
        },
        "preview");
    EXPECT_TRUE(workArea().contains(seen.outer)) << describe(seen.outer) << " on " << describe(workArea());
    EXPECT_TRUE(seen.client.contains(seen.inside))
        << "the preview at " << describe(seen.inside) << " in " << describe(seen.client);
}

// Qt's box wraps its text at the screen's width, but counts no frame; a line
// of one word is cut where the box ends. Its text is the program's, whatever
// its size.
TEST(SmallScreen, AMessageBoxIsWholeWhateverItsText)
{
    std::string lines;
    for (int line = 1; line <= 80; ++line)
        lines += "Line " + std::to_string(line) + " of a message longer than the screen is high\r\n";
    const std::string path = "/home/someone/pictures/" + std::string(150, 'y') + "/picture.bmp";
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string text;
    };
    const Case cases[] = {
        {"one long word", [] { ShowMessage(std::string(300, 'x')); }, std::string(300, 'x')},
        {"a long path in the error box", [&] { showErrorMessage("Cannot open file " + path); },
         "Cannot open file " + path + "."},
        {"eighty lines", [&] { ShowMessage(lines); }, {}},
        {"a short text", [] { ShowMessage("Version 1.0"); }, "Version 1.0"},
    };
    for (const Case& c : cases) {
        const Seen seen = runModal(c.run, "qt_msgbox_label");
        EXPECT_TRUE(workArea().contains(seen.outer))
            << c.what << ": " << describe(seen.outer) << " on " << describe(workArea());
        if (!c.text.empty()) {
            EXPECT_EQ(seen.text.toStdString(), c.text) << c.what;
        }
    }
}
