// Qt's own texts in the dialogs follow the user's language; the program's
// own texts stay as they are. Run once per locale, each run naming its
// locale in the environment.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <ostream>

#include "framework/qt/controls/tapplication.h"
#include "framework/qt/controls/tbutton.h"
#include "framework/qt/controls/tform.h"
#include "framework/qt/dialogs/show_message.h"
#include "framework/qt/dialogs/topenpicturedialog.h"
#include "modal_watcher.h"

// Shown as text when a check fails.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One row of expected texts for a language. The tests compare them exactly, so an added mnemonic
// mark or a changed space fails.
struct QtTexts {
    QLocale::Language language;
    QString cancel;  // the file dialog's button
    QString lookIn;  // the file dialog's folder label
    QString ok;      // the message box's button
    QString none;    // the file dialog's preview without a picture
};

// SetUp picks the row by language alone, so regional variants of a language share one. C needs a
// row beside English because QLocale treats it as a language of its own. A run in a language
// without a row fails in SetUp.
const QtTexts kTexts[] = {
    {QLocale::C, "Cancel", "Look in:", "OK", "(None)"},
    {QLocale::English, "Cancel", "Look in:", "OK", "(None)"},
    {QLocale::German, "Abbrechen", "Suchen in:", "OK", "(Keine)"},
    {QLocale::Spanish, "Cancelar", "Ver en:", "Aceptar", "(Ninguna)"},
    {QLocale::Hebrew, "ביטול", "חפש בתוך:", "אישור", "(ללא)"},
};

// Words of the file dialog's English texts that its German ones do not use.
const char* const kEnglishWords[] = {"Look",   "File",    "Files",    "type",   "Open",      "Cancel",  "Size",
                                     "Type",   "Date",    "Modified", "Folder", "Back",      "Forward", "Parent",
                                     "Create", "New",     "List",     "View",   "None",      "pixels",  "Detail",
                                     "Recent", "Sidebar", "Places",   "Show",   "Directory", "Kind",    "image"};

// Every text that the dialog shows or tells: labels, buttons and their
// tooltips, choices, headings, places and the entries of its list.
QStringList shownTexts(QWidget* dialog)
{
    // Hidden widgets are left out, so a list view that the dialog is not showing adds nothing.
    // Repeated texts stay in, as the result is only searched and counted.
    QStringList texts;
    for (auto* label : dialog->findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts << button->text() << button->toolTip();
    // With its list closed, a combo box gives only its current choice.
    for (auto* choice : dialog->findChildren<QComboBox*>())
        if (choice->isVisible())
            texts << choice->currentText() << choice->toolTip();
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        const QAbstractItemModel* model = view->model();
        // Counting from the view's root keeps to the entries of the folder shown; an invalid index
        // would mean the model's top level.
        const QModelIndex root = view->rootIndex();
        for (int column = 0; column < model->columnCount(root); ++column) {
            texts << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(root); ++row)
                texts << model->index(row, column, root).data().toString();
        }
    }
    return texts;
}

class LocaleTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests use the expected row
    // without checking it for null.
    void SetUp() override
    {
        Application->Initialize();
        const QLocale::Language language = QLocale::system().language();
        for (const QtTexts& texts : kTexts)
            if (texts.language == language)
                expected = &texts;
        ASSERT_NE(expected, nullptr) << "no texts known for " << QLocale::system().name().toStdString();
    }
    // Points into kTexts and owns nothing; null until SetUp finds the row.
    const QtTexts* expected = nullptr;
};

}  // namespace

TEST_F(LocaleTest, TheFileDialogSpeaksTheUsersLanguage)
{
    QString cancel, lookIn, filter, preview;
    QStringList texts;
    // The callback runs while Execute holds the dialog open and copies the texts into the locals
    // above, which are compared once Execute has returned.
    ModalWatcher watcher([&](QWidget* modal) {
        // Once the folder is listed, with its entries' types.
        if (auto* files = modal->findChild<QFileSystemModel*>()) {
            const QModelIndex folder = files->index(static_cast<QFileDialog*>(modal)->directory().absolutePath());
            // The folder must hold at least one entry that the model lists, or the wait runs out
            // and the check fails.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !files->canFetchMore(folder) && files->rowCount(folder) > 0; }));
        }
        if (auto* picture = modal->findChild<QLabel*>(QStringLiteral("picture")))
            preview = picture->text();
        texts = shownTexts(modal);
        // A part that is not found leaves its string empty, so the comparison after Execute fails
        // instead of a null pointer being followed.
        if (auto* buttons = modal->findChild<QDialogButtonBox*>())
            if (QPushButton* button = buttons->button(QDialogButtonBox::Cancel))
                cancel = button->text();
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            lookIn = label->text();
        if (auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            filter = types->currentText();
        // Ends the modal loop, so it comes after all the reading; it is also why Execute returns
        // false.
        static_cast<QDialog*>(modal)->reject();
    });
    TOpenPictureDialog dialog;
    dialog.Filter = "File type bmp|*.bmp";
    EXPECT_FALSE(dialog.Execute());
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(cancel, expected->cancel);
    EXPECT_EQ(lookIn, expected->lookIn);
    // The program's own text is the same in every language: the description before the bar, then
    // the pattern in brackets.
    EXPECT_EQ(filter, "File type bmp (*.bmp)");
    EXPECT_EQ(preview, expected->none);
    // In German no English word but the program's own filter text and the
    // names of files and folders.
    if (expected->language != QLocale::German)
        return;
    // Both forms need exempting, since "File" and "type" are among the English words searched for.
    QStringList ownTexts = {filter, QStringLiteral("File type bmp")};
    const QFileInfoList entries = QDir::current().entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        ownTexts << entry.fileName();
    for (const QString& text : texts) {
        // The existence check also lets through texts that are paths, such as a folder shown in
        // full.
        if (ownTexts.contains(text) || QFileInfo::exists(text))
            continue;
        // Whole words are compared, so "Dateien" does not count as "Date". Without the Unicode
        // option \w matches ASCII only, so "Größe" splits into "Gr" and "e", and "&Open" gives
        // "Open".
        const QStringList words = text.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts);
        for (const char* english : kEnglishWords)
            EXPECT_FALSE(words.contains(QString::fromLatin1(english), Qt::CaseInsensitive))
                << english << " in " << text.toStdString();
    }
    // Guards against the word search passing merely because hardly any texts were gathered.
    EXPECT_GT(texts.size(), 20);
}

TEST_F(LocaleTest, MessageBoxesSpeakTheUsersLanguageAroundTheProgramsText)
{
    QString ok;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Read before accept, while the box is still open.
        ok = box->button(QMessageBox::Ok)->text();
        box->accept();
    });
    ShowMessage("Picture puzzle  ZORVAN\r\nVersion 1.0");
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(ok, expected->ok);
    // The line break arrives as a bare \n, while the double space before the name is kept.
    EXPECT_EQ(watcher.seen[0].text, "Picture puzzle  ZORVAN\nVersion 1.0");
    EXPECT_EQ(watcher.seen[0].caption, QString::fromStdString(Application->Title()));
}

TEST_F(LocaleTest, TheFormsKeepTheirDesignedDirectionWhereQtsDialogsFollowTheLanguage)
{
    // Only a right-to-left language such as Hebrew tells the two directions apart; in the others
    // both are left to right and the form checks would pass either way.
    const Qt::LayoutDirection language = QLocale::system().textDirection();
    EXPECT_EQ(QGuiApplication::layoutDirection(), language);
    TForm form;
    auto* button = new TButton(&form);
    EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(button->layoutDirection(), Qt::LeftToRight);
    // Without a parent, the box takes its direction from the application and not from the form.
    QMessageBox box;
    EXPECT_EQ(box.layoutDirection(), language);
}
