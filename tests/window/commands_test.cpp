/*
 * Clicks the command buttons of the main window and checks the picture path, the gap and the
 * dialogs that result. A modal dialog holds up the click that opened it, so a ModalWatcher is set
 * up beforehand: its callback works the dialog from inside, and its seen list keeps the text, icon
 * and caption for checks after the click returns. Pictures and broken files are prepared under
 * path() before the command that reads them. The last test runs the application's own event loop
 * until the exit button ends it.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "bmp_file.h"
#include "cell_pixels.h"
#include "framework/qt/dialogs/picture_preview.h"
#include "picture_preview_probe.h"
#include "window_fixture.h"

TEST_F(WindowTest, ClassikStartsAGameOnTheClassicPictureOfTheProgramFolder)
{
    click(form->BitBtn4->geometry().center());
    EXPECT_EQ(form->picpath, folder + "classik.bmp");
    EXPECT_EQ(form->emptycell, "I16");
    EXPECT_EQ(form->cellno, 1);
    ASSERT_NE(form->cell(1).Picture().Graphic(), nullptr);
    // 75 pixels is the width of one cell, so the cell holds its own piece and not the whole
    // picture.
    EXPECT_EQ(form->cell(1).Picture().Graphic()->Width(), 75);
}

TEST_F(WindowTest, ErrorsOfANewGameShowInTheErrorBoxAndTheProgramGoesOn)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string expected;
    };
    // A bitmap file starts with the letters BM; this text does not.
    writeBytes(path("notes.bmp"), "These are not the pixels you are looking for.");
    // The cases share one folder and run in order: the first deletes the classic picture, the
    // second renames the text file to its name.
    const Case cases[] = {
        {"classic picture missing", [this] { std::remove(path("classik.bmp").c_str()); },
         "Cannot open file " + folder + "classik.bmp."},
        {"classic picture not a bitmap",
         [this] { std::rename(path("notes.bmp").c_str(), path("classik.bmp").c_str()); }, "Bitmap image is not valid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        ModalWatcher watcher;
        click(form->BitBtn4->geometry().center());
        ASSERT_EQ(watcher.seen.size(), 1u);
        EXPECT_EQ(watcher.seen[0].text.toStdString(), c.expected);
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(watcher.seen[0].caption.toStdString(), Application->Title());
        // No game has succeeded yet in this test, so a failed one must leave no gap behind.
        EXPECT_TRUE(form->emptycell.empty());
        EXPECT_TRUE(form->isVisible());
    }
    // Still running: the next command works.
    writePicture("classik.bmp", 1);
    click(form->BitBtn4->geometry().center());
    EXPECT_EQ(form->emptycell, "I16");
}

TEST_F(WindowTest, LoadOffersOnlyBitmapsAndCancellingChangesNothing)
{
    newGame();
    moveGapThrough({12});
    const auto before = cellPixels(*form);
    // A marker no command would set by itself, so any write to picpath during the cancelled load
    // shows up.
    form->picpath = "kept";
    // The command has to replace this filter when it opens the dialog; otherwise both of these
    // entries would appear in the list checked below.
    form->OpenPictureDialog1.Filter = "All files|*.*|Texts|*.txt";
    QStringList filters;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->reject();
    });
    click(form->BitBtn2->geometry().center());
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(filters, QStringList{"File type bmp (*.bmp)"});
    EXPECT_EQ(form->picpath, "kept");
    EXPECT_EQ(form->emptycell, "I12");
    EXPECT_EQ(cellPixels(*form), before);
}

TEST_F(WindowTest, LoadStartsAGameOnTheChosenFileAndOffersItAgain)
{
    writePicture("mine.bmp", 77);
    QStringList offered;
    bool previewed = false;
    // The callback runs at both openings and overwrites offered, so the last check sees what the
    // second opening had selected before the callback chose anything.
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->selectedFiles();
        dialog->selectFile(QString::fromStdString(path("mine.bmp")));
        // qWaitFor keeps events running until the preview shows the picture or the wait times out.
        // If the dialog has no preview, previewed stays false and the check after the click fails.
        if (auto* preview = dialog->findChild<PicturePreview*>())
            previewed = QTest::qWaitFor([&] { return PicturePreviewProbe::showsPicture(*preview); });
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    click(form->BitBtn2->geometry().center());
    EXPECT_EQ(form->picpath, path("mine.bmp"));
    EXPECT_EQ(form->OpenPictureDialog1.FileName, path("mine.bmp"));
    EXPECT_EQ(form->emptycell, "I16");
    EXPECT_TRUE(previewed);

    click(form->BitBtn2->geometry().center());
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(offered, QStringList{QString::fromStdString(path("mine.bmp"))});
}

TEST_F(WindowTest, LoadReportsAMissingOrInvalidFileInTheErrorBox)
{
    // Only the second letter differs from a bitmap's BM, so a check of the first letter alone
    // would not catch it.
    writeBytes(path("notes.bmp"), "BX not a bitmap at all");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"absent.bmp", "Cannot open file " + path("absent.bmp") + "."},
        {"notes.bmp", "Bitmap image is not valid."},
        {"pipe.bmp", "Cannot open file " + path("pipe.bmp") + "."},  // a pipe with no writer never blocks
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        // The path is worked out in the capture list because name is a structured binding, which a
        // C++17 lambda may not capture.
        ModalWatcher watcher([&, file = path(name)](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->selectFile(QString::fromStdString(file));
                static_cast<QDialog*>(dialog)->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->accept();
            }
        });
        click(form->BitBtn2->geometry().center());
        // First the file dialog, then the error box, both opened within the one click.
        ASSERT_EQ(watcher.seen.size(), 2u);
        // The chosen path is kept in picpath even though the game on it failed.
        EXPECT_EQ(form->picpath, path(name));
        EXPECT_EQ(watcher.seen[1].text.toStdString(), message);
        EXPECT_EQ(watcher.seen[1].icon, QMessageBox::Critical);
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(WindowTest, AboutAndUpdateShowTheirMessages)
{
    struct Case {
        TBitBtn* button;
        int lines;
    };
    for (const Case& c : {Case{form->BitBtn5, 3}, Case{form->BitBtn6, 2}}) {
        ModalWatcher watcher;
        click(c.button->geometry().center());
        ASSERT_EQ(watcher.seen.size(), 1u);
        const auto& box = watcher.seen[0];
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.caption.toStdString(), Application->Title());
        const QStringList lines = box.text.split('\n');
        // An ASSERT, since the checks below index the lines.
        ASSERT_EQ(lines.size(), c.lines) << box.text.toStdString();
        if (c.button == form->BitBtn5) {
            // Together the two checks demand exactly two spaces before the name: one space fails
            // the first, three fail the second.
            EXPECT_TRUE(lines[0].contains("  ZORVAN"));
            EXPECT_FALSE(lines[0].contains("   ZORVAN"));
            EXPECT_TRUE(lines[1].startsWith("Code by  ") && !lines[1].startsWith("Code by   "));
            EXPECT_TRUE(lines[1].contains("the Zorvan team"));
        } else {
            EXPECT_TRUE(lines[0].contains("example.org"));
            EXPECT_TRUE(lines[1].contains('@') && lines[1].endsWith("example.org"));
        }
    }
}

TEST_F(WindowTest, StandartShowsTheOneChooserAndBringsItBack)
{
    EXPECT_FALSE(Form2->isVisible());
    click(form->BitBtn3->geometry().center());
    EXPECT_TRUE(Form2->isVisible());
    settle();
    // The chooser is already open at this second click. It must remain the same single top-level
    // window, with no further chooser created as a child of the main form.
    click(form->BitBtn3->geometry().center());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(QApplication::topLevelWidgets().count(Form2), 1);
    EXPECT_EQ(form->findChildren<TForm2*>().size(), 0);
}

TEST_F(WindowTest, ExitEndsTheRun)
{
    bool ended = false;
    // A zero timer fires once the event loop is running, so the click reaches the program inside
    // Run() and not before it.
    QTimer::singleShot(0, form, [&] { click(form->BitBtn1->geometry().center()); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { QCoreApplication::exit(1); });
    // Without this limit of ten seconds, a button that failed to end the loop would hang the test.
    guard.start(10000);
    Application->Run();
    // The single-shot guard turns inactive when it fires. If it is still active after Run()
    // returns, the button ended the loop and not the time limit.
    ended = !guard.isActive() ? false : true;
    EXPECT_TRUE(ended);
    EXPECT_FALSE(form->isVisible());
}
