#pragma once

class QFileDialog;
class QLineEdit;

// Makes what the user types into the file dialog's name field the file that
// the dialog opens, whether or not Qt counts the field as focused meanwhile.
//
// Qt's dialog follows a typed name by selecting the matching entries of its
// list, but lets go of the ones it selected before only while the field has
// the focus, and it writes a selected file's name back into the field while
// the field has not. The field is typed into without the focus while the
// completion pop-up holds the keyboard and forwards the keys to it, or while
// the window system has not yet given the dialog the focus or has taken it
// away for a moment; then every folder on a typed path stayed selected, and
// Return opened the first of them instead of the picture (the dialog stayed
// open). While the field is typed into without the focus, the list's
// selection is cleared instead, so that the dialog opens the typed path.
void keepTypedName(QFileDialog& dialog, QLineEdit& field);
