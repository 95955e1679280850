#include "framework/qt/dialogs/typed_name.h"

#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <memory>
#include <utility>

void keepTypedName(QFileDialog& dialog, QLineEdit& field)
{
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    // Qt's own follower of the field, which runs only where this one lets it.
    // A Qt that has none by this name keeps its own way.
    if (!list || !list->selectionModel() ||
        !QObject::disconnect(&field, SIGNAL(textChanged(QString)), &dialog, SLOT(_q_autoCompleteFileName(QString))))
        return;
    // textEdited comes just before textChanged, and only for the user's own edits.
    auto typed = std::make_shared<bool>(false);
    QObject::connect(&field, &QLineEdit::textEdited, &dialog, [typed] { *typed = true; });
    QObject::connect(&field, &QLineEdit::textChanged, &dialog, [&dialog, &field, list, typed](const QString& text) {
        if (std::exchange(*typed, false) && !field.hasFocus()) {
            // The list and the detailed view share this selection.
            list->selectionModel()->clearSelection();
            return;
        }
        QMetaObject::invokeMethod(&dialog, "_q_autoCompleteFileName", Qt::DirectConnection, Q_ARG(QString, text));
    });
}
