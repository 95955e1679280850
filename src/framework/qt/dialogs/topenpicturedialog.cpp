#include "framework/qt/dialogs/topenpicturedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <vector>

#include "framework/qt/desktop/placement.h"
#include "framework/qt/dialogs/dialog_parts.h"
#include "framework/qt/dialogs/early_keys.h"
#include "framework/qt/dialogs/file_list_layout.h"
#include "framework/qt/dialogs/picture_preview.h"
#include "framework/qt/dialogs/typed_name.h"

namespace {

// One entry of a filter "description|pattern;pattern|description|...".
struct FilterEntry {
    QString description;
    QStringList patterns;
};

std::vector<FilterEntry> filterEntries(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    std::vector<FilterEntry> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.push_back({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return entries;
}

// The program keeps no settings and writes no files, and neither does Qt's
// file dialog for it, which would save its folder history, view and sidebar
// when it closes: the user folder of Qt's settings is one where no file can
// be made, so every dialog starts from Qt's defaults and nothing is written
// or read back. Set before the first dialog, not at start-up, which it would
// only slow down.
void keepNoSettings()
{
    static const bool kept = [] {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    (void)kept;
}

}  // namespace

QStringList TOpenPictureDialog::NameFilters(const std::string& filter)
{
    QStringList entries;
    for (const FilterEntry& entry : filterEntries(filter))
        entries << QStringLiteral("%1 (%2)").arg(entry.description, entry.patterns.join(QLatin1Char(' ')).simplified());
    return entries;
}

bool TOpenPictureDialog::Execute()
{
    keepNoSettings();
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QFileDialog dialog(owner);
    const EarlyKeys earlyKeys(&dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.front());
    }
    if (!FileName.empty()) {
        const QFileInfo last(QString::fromStdString(FileName));
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.absoluteFilePath());
    }

    const FileDialogParts parts = fileDialogParts(dialog);
    auto* preview = new PicturePreview(&dialog);
    preview->setObjectName(QStringLiteral("preview"));
    if (QGridLayout* grid = parts.grid)
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    // A name typed or set in the name field is shown as well.
    QLineEdit* name = parts.nameField;
    if (name) {
        if (parts.list)
            keepTypedName(*name, *parts.list);
        QObject::connect(name, &QLineEdit::textChanged, preview, [&dialog, preview](const QString& text) {
            if (!text.isEmpty())
                preview->showFile(dialog.directory().absoluteFilePath(text));
        });
    }
    if (!FileName.empty())
        preview->showFile(QString::fromStdString(FileName));
    QStringList patterns;
    for (const FilterEntry& entry : filterEntries(Filter))
        patterns << entry.patterns;
    layOutFileList(dialog, parts, patterns);

    // Modal from its first showing, which is here and not in exec(): Qt takes
    // a window's modality as it shows. Keys typed before the window system
    // gives the dialog the focus still go to the owner, which the dialog
    // blocks; on X, earlyKeys holds them and sends them to the dialog again.
    dialog.setWindowModality(Qt::ApplicationModal);
    // Centred on the screen like every window of the program, not on its owner.
    Placement placement(&dialog, Placement::centred);
    // Its size follows its contents, which may want more than a small screen has.
    placement.setSizeBoundedByWorkArea(true);
    placement.showing();
    dialog.show();
    dialog.activateWindow();
    if (name)
        name->setFocus(Qt::ActiveWindowFocusReason);
    const int result = dialog.exec();
    // Back to the window that opened the dialog, whether or not the window
    // system gives it the focus by itself.
    if (owner && owner->isVisible())
        owner->activateWindow();
    if (result != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    FileName = QFileInfo(chosen.front()).absoluteFilePath().toStdString();
    return true;
}
