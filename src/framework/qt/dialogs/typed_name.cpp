#include "framework/qt/dialogs/typed_name.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <memory>
#include <optional>

void keepTypedName(QLineEdit& field, QListView& list)
{
    QItemSelectionModel* selection = list.selectionModel();
    if (!selection)
        return;
    // For each of the user's own edits, textEdited comes just before
    // textChanged. Qt's dialog follows the field on textChanged through a
    // connection it made as it built its widgets, before this one, so it
    // runs first: while it selects, the selection tells no one, neither the
    // dialog (which would write a selected name into the field) nor the
    // views; then the selection is cleared, which they all hear of.
    auto quiet = std::make_shared<std::optional<QSignalBlocker>>();
    QObject::connect(&field, &QLineEdit::textEdited, &list, [&field, selection, quiet] {
        if (!field.hasFocus())
            quiet->emplace(selection);
    });
    QObject::connect(&field, &QLineEdit::textChanged, &list, [selection, quiet] {
        if (!quiet->has_value())
            return;
        quiet->reset();
        selection->clearSelection();
    });
}
