/*
 * Runs a modal file dialog with a picture preview in it and keeps the accepted path in FileName.
 * FileName is input as well as output: an earlier choice sets the start folder, the selected file
 * and the first preview, and a cancelled dialog leaves it unchanged.
 */
#include "topenpicturedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>

#include "picture_preview.h"

QStringList TOpenPictureDialog::NameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Labels and patterns alternate, so "File type bmp|*.bmp" becomes "File type bmp (*.bmp)". A
    // last label without patterns is dropped, and an empty filter gives no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return entries;
}

bool TOpenPictureDialog::Execute()
{
    // The pointer turns null if the owner is destroyed while exec() runs its event loop; the check
    // after exec() relies on that.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QFileDialog dialog(owner);
    // The preview is placed in the dialog's own grid layout and the name field is looked up as a
    // child widget, which needs Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist, so a true result does not promise a
    // readable file.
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
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        QObject::connect(name, &QLineEdit::textChanged, preview, [&dialog, preview](const QString& text) {
            if (!text.isEmpty())
                preview->showFile(dialog.directory().absoluteFilePath(text));
        });
    if (!FileName.empty())
        preview->showFile(QString::fromStdString(FileName));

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
