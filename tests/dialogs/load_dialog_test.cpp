// The picture-file dialog of "LOAD" as its user meets it: a typed path wins
// over the file offered again, the preview shows the picture and its size,
// the list shows every column whole, nothing moves as the selection changes,
// and no file, however large or odd, holds the dialog up.
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <cstdio>
#include <functional>
#include <ostream>
#include <utility>

#include "bmp_file.h"
#include "framework/qt/dialogs/dialog_parts.h"
#include "framework/qt/dialogs/picture_preview.h"
#include "large_bmp.h"
#include "picture_preview_probe.h"
#include "window_fixture.h"

// Shown as text when a check fails.
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}

namespace {

QLineEdit* nameField(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Runs the dialog of "LOAD" and hands it, once it is active and has listed
// its folder, to the user's steps; the steps end by closing it.
class LoadDialogTest : public WindowTest {
protected:
    void runLoad(const std::function<void(QFileDialog*)>& steps)
    {
        ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "not the file dialog: " << modal->metaObject()->className();
                modal->close();
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            waitUntilListed(dialog);
            steps(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        click(form->BitBtn2->geometry().center());
        ASSERT_EQ(watcher.seen.size(), 1u);
    }

    // Types a name into the dialog's name field over what it held.
    static void typeName(QFileDialog* dialog, const QString& name)
    {
        QLineEdit* field = nameField(dialog);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, name);
    }

    // Until the folder of the dialog is listed.
    static void waitUntilListed(QFileDialog* dialog)
    {
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex root = model->index(dialog->directory().absolutePath());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->canFetchMore(root) && model->rowCount(root) > 0; }, 10000));
        QTest::qWait(200);
    }
};

}  // namespace

// The parts of Qt's file dialog that the program works on are found, and
// each is what it is taken for: the name field is where the dialog writes
// the file selected, the list's selection is what the dialog opens, the
// detailed list shows the list's entries in its columns, the side panel
// lists the dialog's places, and the grid lays out the name field.
TEST_F(LoadDialogTest, PartsOfQtsDialogAreWhatTheyAreTakenFor)
{
    writePicture("one.bmp", 5);
    writePicture("two.bmp", 6);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QString::fromStdString(folder));
    const FileDialogParts parts = fileDialogParts(dialog);
    ASSERT_NE(parts.nameField, nullptr);
    ASSERT_NE(parts.list, nullptr);
    ASSERT_NE(parts.detailedList, nullptr);
    ASSERT_NE(parts.sidePanel, nullptr);
    ASSERT_NE(parts.grid, nullptr);

    dialog.selectFile(QString::fromStdString(path("one.bmp")));
    EXPECT_EQ(parts.nameField->text(), QStringLiteral("one.bmp"));

    const QAbstractItemModel* entries = parts.list->model();
    QModelIndexList two;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QModelIndex first = entries->index(0, 0, parts.list->rootIndex());
            two = entries->match(first, Qt::DisplayRole, QStringLiteral("two.bmp"), 1, Qt::MatchExactly);
            return !two.isEmpty();
        },
        10000));
    ASSERT_EQ(two.size(), 1);
    parts.list->selectionModel()->select(two[0], QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(path("two.bmp"))});

    EXPECT_EQ(parts.detailedList->model(), entries);
    EXPECT_EQ(parts.detailedList->rootIndex(), parts.list->rootIndex());
    EXPECT_GE(parts.detailedList->header()->count(), 4);
    EXPECT_TRUE(parts.detailedList->selectionModel()->isRowSelected(two[0].row(), two[0].parent()));

    EXPECT_GT(parts.sidePanel->model()->rowCount(), 0);
    EXPECT_EQ(parts.sidePanel->model()->rowCount(), dialog.sidebarUrls().size());

    EXPECT_GE(parts.grid->indexOf(parts.nameField), 0);
}

// The user types a path as soon as the dialog has the keyboard, while it
// still lists the folder of the large file it offers again and previews that
// file; the keys go where the window system sends them, to the focus window.
// (Keys typed before the dialog shows are the real-window case's part.)
TEST_F(LoadDialogTest, TypedPathWinsOverTheFileOfferedAgain)
{
    writeBmp24(path("large.bmp"), 4000, 3000, [](int32_t x, int32_t y) { return coordinateColour(x, y, 5); });
    for (int n = 0; n < 400; ++n)
        writeBytes(path("other" + std::to_string(n) + ".bmp"), "");
    writePicture("mine.bmp", 77);
    form->OpenPictureDialog1.FileName = path("large.bmp");
    const QString typed = QString::fromStdString(path("mine.bmp"));
    QString shownAfterListing;
    QStringList boxes;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                boxes << box->text();
            modal->close();
            return;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, 2000));
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, QGuiApplication::focusWindow(), Qt::Key(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
        waitUntilListed(dialog);
        shownAfterListing = nameField(dialog)->text();
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    click(form->BitBtn2->geometry().center());
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(shownAfterListing, typed);
    EXPECT_EQ(form->picpath, path("mine.bmp"));
    EXPECT_EQ(form->OpenPictureDialog1.FileName, path("mine.bmp"));
}

// The name field is typed into while Qt does not count it as focused: the
// completion pop-up holds the keyboard and forwards the keys to it, or the
// window system has not given the dialog the focus yet, or took it for a
// moment. The typed path is still the one opened, and it stays in the field
// as typed, whether it leads through folders to a picture or names one
// beside pictures whose names it begins.
TEST_F(LoadDialogTest, PathTypedWithoutTheFocusIsTheOneOpened)
{
    ASSERT_TRUE(QDir(QString::fromStdString(folder)).mkdir(QStringLiteral("pictures")));
    for (const char* name : {"pictures/puzzle.bmp", "pictures/puzzle a.bmp", "pictures/puzzles.bmp", "puzzle.bmp"})
        writePicture(name, 77);
    for (const char* name : {"pictures/puzzle.bmp", "puzzle.bmp", "pictures/puzzle a.bmp"}) {
        SCOPED_TRACE(name);
        const QString typed = QString::fromStdString(path(name));
        QString shown;
        bool open = true;
        runLoad([&](QFileDialog* dialog) {
            QLineEdit* field = nameField(dialog);
            field->clearFocus();
            field->selectAll();  // the file offered again, typed over
            QTest::keyClicks(field, typed);
            shown = field->text();
            QTest::keyClick(field, Qt::Key_Return);
            open = dialog->isVisible();
        });
        EXPECT_EQ(shown.toStdString(), typed.toStdString());
        EXPECT_FALSE(open);
        EXPECT_EQ(form->picpath, path(name));
    }
}

TEST_F(LoadDialogTest, PreviewShowsThePictureFittedAndItsSizeInPixels)
{
    writeBmp24(path("wide.bmp"), 640, 480, [](int32_t x, int32_t y) { return coordinateColour(x, y, 2); });
    writePicture("mine.bmp", 77);
    runLoad([&](QFileDialog* dialog) {
        auto* preview = dialog->findChild<PicturePreview*>();
        ASSERT_NE(preview, nullptr);
        struct Case {
            const char* name;
            QString size;
            QSize shown;
        };
        const Case cases[] = {
            {"wide.bmp", QString::fromUtf8("640 × 480"), {200, 150}},
            {"mine.bmp", QString::fromUtf8("300 × 300"), {200, 200}},
            {"absent.bmp", QString(), {0, 0}},
            {"p_01.bmp", QString::fromUtf8("300 × 300"), {200, 200}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const QString file = QString::fromStdString(path(c.name));
            typeName(dialog, file);
            EXPECT_TRUE(QTest::qWaitFor([&] { return PicturePreviewProbe::answeredFile(*preview) == file; }, 5000));
            EXPECT_EQ(PicturePreviewProbe::showsPicture(*preview), !c.size.isEmpty());
            EXPECT_EQ(preview->sizeText(), c.size);
            const auto* picture = preview->findChild<QLabel*>(QStringLiteral("picture"));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), c.shown);
        }
    });
}

// A 10000 x 10000 picture, a named pipe and a file that is no bitmap are
// previewed (or refused) while the dialog keeps handling its events.
TEST_F(LoadDialogTest, NoFileHoldsTheDialogUp)
{
    writeSparseBmp24(path("huge.bmp"), 10000, 10000, 8, [](int32_t x, int32_t y) { return coordinateColour(x, y, 1); });
    ASSERT_EQ(::mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    writeBytes(path("zeros.bmp"), std::string(1 << 20, '\0'));
    form->OpenPictureDialog1.FileName = path("huge.bmp");
    qint64 longestPause = 0;
    runLoad([&](QFileDialog* dialog) {
        auto* preview = dialog->findChild<PicturePreview*>();
        ASSERT_NE(preview, nullptr);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&] { longestPause = std::max(longestPause, sinceTick.restart()); });
        heartbeat.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return PicturePreviewProbe::showsPicture(*preview); }, 10000));
        EXPECT_EQ(preview->sizeText(), QString::fromUtf8("10000 × 10000"));
        for (const char* odd : {"pipe.bmp", "zeros.bmp"}) {
            SCOPED_TRACE(odd);
            const QString file = QString::fromStdString(path(odd));
            typeName(dialog, file);
            EXPECT_TRUE(QTest::qWaitFor([&] { return PicturePreviewProbe::answeredFile(*preview) == file; }, 10000));
            EXPECT_FALSE(PicturePreviewProbe::showsPicture(*preview));
        }
        EXPECT_TRUE(dialog->isVisible());
    });
    // "Never held up" as a generous bound: the loop ran at least every 2 s.
    EXPECT_LT(longestPause, 2000);
}

// The detailed list beside the preview, in the user's language and at the
// desktop's factor (the tests run once in each of several), on a laptop's
// screen: the size, the type and the date of every entry and each heading
// whole, side by side without scrolling sideways, whatever the length of the
// names; the name column takes what is left and shows each name whole or, if
// it does not fit, elided in its middle with the whole name in its tooltip.
// The side panel shows each place's name whole.
TEST_F(LoadDialogTest, ListShowsEveryColumnWhole)
{
    // Names of 60 characters, in English and German, beside shorter ones.
    const char* const names[] = {
        "a picture with a rather long name.bmp",
        "not a picture.bmp",
        "the harbour at dawn with the fishing boats coming home 1.bmp",
        "Hafen in der Morgendämmerung mit heimkehrenden Booten 12.bmp",
        "Überraschung für die Großeltern zum Weihnachtsfest 2027a.bmp",
    };
    for (const char* name : names) {
        if (std::string(name) == "not a picture.bmp")
            writeBytes(path(name), std::string(100, 'x'));
        else
            writeBmp24(path(name), 300, 300, [](int32_t x, int32_t y) { return coordinateColour(x, y, 4); });
    }
    ASSERT_TRUE(QDir(QString::fromStdString(folder)).mkdir(QStringLiteral("more pictures")));
    // Dates of two-digit hours, in either clock: before noon and after.
    int hour = 10;
    for (const char* name : names) {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2027, 12, 28), QTime(hour, 58, 8)), QFileDevice::FileModificationTime));
        hour = hour == 10 ? 22 : 10;
    }
    runLoad([&](QFileDialog* dialog) {
        dialog->selectFile(QString::fromStdString(path("classik.bmp")));
        waitUntilListed(dialog);
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        EXPECT_LE(dialog->frameGeometry().width(), dialog->screen()->availableGeometry().width());
        const QHeaderView* header = list->header();
        ASSERT_EQ(header->count(), 4);
        const int last = header->logicalIndex(header->count() - 1);
        // The columns fill the list's width, no more and no less.
        EXPECT_EQ(header->sectionPosition(last) + header->sectionSize(last), list->viewport()->width());
        EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
        const QFontMetrics metrics(list->font());
        const QModelIndex root = list->rootIndex();
        ASSERT_GT(list->model()->rowCount(root), 10);
        int elided = 0;
        for (int column = 0; column < header->count(); ++column) {
            const QString heading = list->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_LE(header->fontMetrics().horizontalAdvance(heading), header->sectionSize(column) - 8)
                << heading.toStdString();
            for (int row = 0; row < list->model()->rowCount(root); ++row) {
                const QModelIndex item = list->model()->index(row, column, root);
                const QRect cell = list->visualRect(item);
                const QString text = item.data().toString();
                const int room = cell.width() - 8 - (column == 0 ? list->iconSize().width() : 0);
                if (column > 0 || metrics.horizontalAdvance(text) <= room) {
                    EXPECT_LE(metrics.horizontalAdvance(text), room)
                        << text.toStdString() << " (column " << column << ")";
                    continue;
                }
                // A name that does not fit: the whole of it in its tooltip.
                ++elided;
                QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
                QApplication::sendEvent(list->viewport(), &help);
                EXPECT_EQ(QToolTip::text().toStdString(), text.toStdString());
                QToolTip::hideText();
            }
        }
        // The name column keeps room for a name of some length.
        EXPECT_GE(header->sectionSize(0), 20 * metrics.averageCharWidth());
        std::printf("names elided: %d; name column %d px of %d\n", elided, header->sectionSize(0),
                    list->viewport()->width());

        auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(places, nullptr);
        ASSERT_GT(places->model()->rowCount(), 0);
        // Every entry as the panel draws it, icon, name and margins.
        EXPECT_LE(places->sizeHintForColumn(0), places->viewport()->width());
        const QFontMetrics placeMetrics(places->font());
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QString place = places->model()->index(row, 0).data().toString();
            EXPECT_LE(placeMetrics.horizontalAdvance(place) + places->iconSize().width() + 8,
                      places->viewport()->width())
                << place.toStdString();
        }
    });
}

// Clicking in the list among bitmaps, a file that is none and a folder moves
// no part of the dialog: not the list, the lines beside it, the preview or
// the buttons.
TEST_F(LoadDialogTest, NoPartMovesAsTheSelectionChanges)
{
    writeBytes(path("not a picture.bmp"), std::string(100, 'x'));
    writeBmp24(path("wide.bmp"), 640, 480, [](int32_t x, int32_t y) { return coordinateColour(x, y, 2); });
    ASSERT_TRUE(QDir(QString::fromStdString(folder)).mkdir(QStringLiteral("more pictures")));
    writePicture("mine.bmp", 77);
    form->OpenPictureDialog1.FileName = path("classik.bmp");
    runLoad([&](QFileDialog* dialog) {
        auto* preview = dialog->findChild<PicturePreview*>();
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(model, nullptr);
        QList<QWidget*> parts = {list,
                                 dialog->findChild<QWidget*>(QStringLiteral("sidebar")),
                                 preview,
                                 preview->findChild<QLabel*>(QStringLiteral("picture")),
                                 preview->findChild<QLabel*>(QStringLiteral("pictureSize")),
                                 nameField(dialog)};
        for (auto* splitter : dialog->findChildren<QSplitter*>())
            for (int i = 1; i < splitter->count(); ++i)
                parts << splitter->handle(i);
        for (auto* box : dialog->findChildren<QDialogButtonBox*>())
            for (auto* button : box->buttons())
                parts << button;
        ASSERT_FALSE(parts.contains(nullptr));
        // Where each part lies, and the room that the preview asks for: the
        // same whatever it shows, so that no size of the dialog moves it.
        auto where = [&] {
            QList<QRect> rects;
            for (QWidget* part : parts)
                rects << QRect(part->mapTo(dialog, QPoint(0, 0)), part->size());
            rects << QRect(QPoint(), preview->sizeHint()) << QRect(QPoint(), preview->minimumSizeHint());
            return rects;
        };
        const char* const choices[] = {"mine.bmp", "not a picture.bmp", "wide.bmp",          "more pictures",
                                       "p_01.bmp", "more pictures",     "not a picture.bmp", "classik.bmp"};
        QList<QRect> first;
        for (const char* choice : choices) {
            SCOPED_TRACE(choice);
            const QString file = QString::fromStdString(path(choice));
            const QModelIndex item = model->index(file);
            ASSERT_TRUE(item.isValid());
            list->scrollTo(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(item).center());
            EXPECT_TRUE(QTest::qWaitFor([&] { return PicturePreviewProbe::answeredFile(*preview) == file; }, 5000));
            QApplication::processEvents();
            if (first.isEmpty()) {
                first = where();
                continue;
            }
            const QList<QRect> now = where();
            for (qsizetype i = 0; i < now.size(); ++i) {
                const QWidget* part = i < parts.size() ? parts[i] : preview;
                EXPECT_EQ(now[i], first[i])
                    << part->metaObject()->className() << " " << part->objectName().toStdString()
                    << (i < parts.size()    ? ""
                        : i == parts.size() ? " size hint"
                                            : " minimum");
            }
        }
    });
}
