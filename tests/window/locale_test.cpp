// Qt's own texts in the dialogs follow the user's language; the program's
// own texts stay as they are. Run once per locale, each run naming its
// locale in the environment.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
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

// One row of texts that Qt itself supplies, for comparison with what the dialogs show in a run
// under that language.
struct QtTexts {
    QLocale::Language language;
    QString cancel;  // the file dialog's button
    QString lookIn;  // the file dialog's folder label
    QString ok;      // the message box's button
};

// The C locale has its own row because QLocale reports it as a language apart from English, though
// the texts are the same.
const QtTexts kTexts[] = {
    {QLocale::C, "Cancel", "Look in:", "OK"},           {QLocale::English, "Cancel", "Look in:", "OK"},
    {QLocale::German, "Abbrechen", "Suchen in:", "OK"}, {QLocale::Spanish, "Cancelar", "Ver en:", "Aceptar"},
    {QLocale::Hebrew, "ביטול", "חפש בתוך:", "אישור"},
};

class LocaleTest : public ::testing::Test {
protected:
    // Picks the row for the language of this run. A fatal failure in SetUp() keeps the test body
    // from running, so the tests can use expected without checking it for null.
    void SetUp() override
    {
        Application->Initialize();
        const QLocale::Language language = QLocale::system().language();
        for (const QtTexts& texts : kTexts)
            if (texts.language == language)
                expected = &texts;
        ASSERT_NE(expected, nullptr) << "no texts known for " << QLocale::system().name().toStdString();
    }
    // Points into the constant table, so nothing has to be freed.
    const QtTexts* expected = nullptr;
};

}  // namespace

TEST_F(LocaleTest, TheFileDialogSpeaksTheUsersLanguage)
{
    QString cancel, lookIn, filter;
    // The texts are copied while the dialog is open, since it blocks inside Execute(). A widget
    // that is not found leaves its string empty, and the comparison below then fails.
    ModalWatcher watcher([&](QWidget* modal) {
        if (auto* buttons = modal->findChild<QDialogButtonBox*>())
            if (QPushButton* button = buttons->button(QDialogButtonBox::Cancel))
                cancel = button->text();
        // lookInLabel and fileTypeCombo are object names inside Qt's own file dialog; a native
        // dialog would have no such children.
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            lookIn = label->text();
        if (auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            filter = types->currentText();
        static_cast<QDialog*>(modal)->reject();
    });
    TOpenPictureDialog dialog;
    dialog.Filter = "File type bmp|*.bmp";
    // Rejecting the dialog makes Execute() return false.
    EXPECT_FALSE(dialog.Execute());
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(cancel, expected->cancel);
    EXPECT_EQ(lookIn, expected->lookIn);
    // The program's own filter text reads the same in all languages, with the pattern added in
    // brackets.
    EXPECT_EQ(filter, "File type bmp (*.bmp)");
}

TEST_F(LocaleTest, MessageBoxesSpeakTheUsersLanguageAroundTheProgramsText)
{
    QString ok;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Read before accept(), while the box is sure to be open.
        ok = box->button(QMessageBox::Ok)->text();
        box->accept();
    });
    ShowMessage("Picture puzzle  ZORVAN\r\nVersion 1.0");
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(ok, expected->ok);
    // The line break given as \\r\\n arrives as \\n alone, and the two spaces before the name are
    // kept.
    EXPECT_EQ(watcher.seen[0].text, "Picture puzzle  ZORVAN\nVersion 1.0");
    EXPECT_EQ(watcher.seen[0].caption, QString::fromStdString(Application->Title()));
}

TEST_F(LocaleTest, TheFormsKeepTheirDesignedDirectionWhereQtsDialogsFollowTheLanguage)
{
    // Right to left in a Hebrew run, left to right in the other languages of the table. The Hebrew
    // run is thus the one that can tell the forms from Qt's dialogs.
    const Qt::LayoutDirection language = QLocale::system().textDirection();
    EXPECT_EQ(QGuiApplication::layoutDirection(), language);
    TForm form;
    // The form is the button's parent and deletes it. Having no direction of its own set here, the
    // button shows that controls on a form keep the designed one too.
    auto* button = new TButton(&form);
    EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(button->layoutDirection(), Qt::LeftToRight);
    // A plain Qt box, not built through the program's forms, so it takes the application's
    // direction.
    QMessageBox box;
    EXPECT_EQ(box.layoutDirection(), language);
}
