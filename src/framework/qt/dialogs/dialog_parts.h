#pragma once

class QFileDialog;
class QGridLayout;
class QLineEdit;
class QListView;
class QTreeView;

// The parts of Qt's own file dialog that the program works on. This is the
// one place where it reaches inside the dialog: Qt builds the dialog's
// widgets from a form of its own and gives them names there ("fileNameEdit",
// "listView", "treeView", "sidebar") and a grid layout that its API does not
// promise, so each part is found by its name and class and checked to be
// what it is taken for. A part that is not found, or not as expected, is null, and whoever
// would work on it leaves Qt's dialog as Qt made it.
struct FileDialogParts {
    // The name field.
    QLineEdit* nameField = nullptr;
    // The list of the folder's entries, and the detailed list with their
    // name, size, type and date in its columns, which shares the list's
    // selection.
    QListView* list = nullptr;
    QTreeView* detailedList = nullptr;
    // The side panel of places.
    QListView* sidePanel = nullptr;
    // The dialog's layout: a grid of its parts, to which a column can be
    // added.
    QGridLayout* grid = nullptr;
};

// The parts of a dialog that shows Qt's own widgets (DontUseNativeDialog).
FileDialogParts fileDialogParts(QFileDialog& dialog);
