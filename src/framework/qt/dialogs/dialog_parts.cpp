#include "framework/qt/dialogs/dialog_parts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

namespace {

template <typename Part>
Part* named(QFileDialog& dialog, const char* name)
{
    return dialog.findChild<Part*>(QLatin1String(name));
}

}  // namespace

FileDialogParts fileDialogParts(QFileDialog& dialog)
{
    FileDialogParts parts;
    if (auto* field = named<QLineEdit>(dialog, "fileNameEdit"); field && !field->isReadOnly())
        parts.nameField = field;
    // The two lists show the dialog's own file system model, and the
    // detailed list shares the list's selection, which is what the dialog
    // reads its selected files from.
    auto* list = named<QListView>(dialog, "listView");
    auto* detailed = named<QTreeView>(dialog, "treeView");
    if (list && detailed && dialog.findChild<QFileSystemModel*>() && list->selectionModel() &&
        list->selectionModel() == detailed->selectionModel() && list->model() == detailed->model() &&
        detailed->header()->count() >= 4) {
        parts.list = list;
        parts.detailedList = detailed;
    }
    auto* places = named<QListView>(dialog, "sidebar");
    if (places && places != list && places->model())
        parts.sidePanel = places;
    parts.grid = qobject_cast<QGridLayout*>(dialog.layout());
    return parts;
}
