#include "framework/qt/dialogs/topenpicturedialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "framework/qt/desktop/placement.h"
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

// The widest of the texts, as the list shows them.
int widest(const QFontMetrics& metrics, const QStringList& texts)
{
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return width;
}

// What the size, type and date columns can show in the user's language:
// sizes at the widest of each unit, the type of a folder and of a file of
// each pattern that the filter lets through, and dates of every month at every hour.
QStringList sizeTexts()
{
    QStringList texts;
    for (qint64 unit = 1; unit <= (qint64(1) << 50); unit *= 1024)
        texts << QLocale::system().formattedDataSize(unit * 1024 - 1)
              << QLocale::system().formattedDataSize(unit * 1000);
    return texts;
}

// A file's type is its MIME type's comment, as Qt's file icon provider gives
// it, and a file that the filter lets through has the type of its name.
QStringList typeTexts(const QFileDialog& dialog, const std::vector<FilterEntry>& filter)
{
    QStringList texts;
    if (const QAbstractFileIconProvider* types = dialog.iconProvider())
        texts << types->type(QFileInfo(dialog.directory().absolutePath()));
    const QMimeDatabase mimeTypes;
    for (const FilterEntry& entry : filter)
        for (QString pattern : entry.patterns) {
            pattern.replace(QLatin1Char('*'), QLatin1Char('x')).replace(QLatin1Char('?'), QLatin1Char('x'));
            const QMimeType type = mimeTypes.mimeTypeForFile(pattern, QMimeDatabase::MatchExtension);
            texts << (type.comment().isEmpty() ? type.name() : type.comment());
        }
    return texts;
}

QStringList dateTexts()
{
    QStringList texts;
    // Every hour, for the hours of one digit and of two in either clock.
    for (int month = 1; month <= 12; ++month)
        for (int hour = 0; hour < 24; ++hour)
            texts << QLocale::system().toString(QDateTime(QDate(2028, month, 28), QTime(hour, 58, 58)),
                                                QLocale::ShortFormat);
    return texts;
}

// The detailed list shows every column whole: the size, type and date
// columns as wide as the widest text they can show, the name column as wide
// as the names of the folder listed, and the dialog wide enough to show them
// side by side (as far as the screen allows). The widths are set before the
// dialog shows, and the names' again whenever a folder has been listed, so
// that nothing moves as the user picks files.
void showEveryColumnWhole(QFileDialog& dialog, const std::vector<FilterEntry>& filter)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || list->header()->count() < 4)
        return;
    // Measured in the fonts and style that the dialog shows with.
    dialog.ensurePolished();
    QHeaderView* header = list->header();
    const QFontMetrics metrics(list->font());
    const int margins = 4 * list->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const QStringList texts[] = {{}, sizeTexts(), typeTexts(dialog, filter), dateTexts()};
    for (int column = 1; column < 4; ++column)
        header->resizeSection(column, std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                                widest(metrics, texts[column]) + margins}));
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
            const int before = list->header()->sectionSize(0);
            list->resizeColumnToContents(0);
            if (list->header()->sectionSize(0) < before)
                list->header()->resizeSection(0, before);
        });

    // The list keeps the room for them, as far as the screen has it beside
    // the dialog's other parts, and the dialog opens at the size that gives it.
    const int wanted = header->length() + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    const int others = dialog.sizeHint().width() - list->sizeHint().width();
    const int room = dialog.screen() ? dialog.screen()->availableGeometry().width() - others : wanted;
    list->setMinimumWidth(std::max(0, std::min(wanted, room)));
    if (dialog.layout())
        dialog.layout()->activate();
    dialog.resize(dialog.sizeHint());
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

    auto* preview = new PicturePreview(&dialog);
    preview->setObjectName(QStringLiteral("preview"));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    // A name typed or set in the name field is shown as well.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name) {
        keepTypedName(dialog, *name);
        QObject::connect(name, &QLineEdit::textChanged, preview, [&dialog, preview](const QString& text) {
            if (!text.isEmpty())
                preview->showFile(dialog.directory().absoluteFilePath(text));
        });
    }
    if (!FileName.empty())
        preview->showFile(QString::fromStdString(FileName));
    showEveryColumnWhole(dialog, filterEntries(Filter));

    // The dialog takes the keyboard as it shows: keys typed before the window
    // system moved the focus would reach the owner, which the dialog blocks,
    // and be lost.
    dialog.setWindowModality(Qt::ApplicationModal);
    // Centred on the screen like every window of the program, not on its owner.
    Placement placement(&dialog, Placement::centred);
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
