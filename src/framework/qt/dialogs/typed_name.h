#pragma once

class QLineEdit;
class QListView;

// Makes what the user types into the file dialog's name field the file that
// the dialog opens, whether or not Qt counts the field as focused meanwhile.
//
// Qt's dialog follows a typed name by selecting the matching entries of its
// list, but lets go of the ones it selected before only while the field has
// the focus, and it writes a selected file's name back into the field while
// the field has not. The field is typed into without the focus where the
// window system has taken the focus away and still sends the keys to the
// dialog (X sends them to the window under the pointer while the focus is
// on the root window), or sends them before the dialog is the active window;
// then every folder on a typed path stayed selected, and Return opened the
// first of them instead of the picture (the dialog stayed open), and the
// field came to hold the bare name of the picture. While the field is typed
// into without the focus, whatever Qt selects to follow it is let go at once,
// unseen, so that the field keeps what was typed and the dialog opens it.
// With the focus, Qt follows the field as it does.
void keepTypedName(QLineEdit& field, QListView& list);
