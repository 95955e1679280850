#pragma once
#include <QStringList>

class QFileDialog;
struct FileDialogParts;

// Lays out the file dialog's detailed list and side panel before it shows,
// in the fonts, style and language that it shows with, so that nothing moves
// once it is up:
// - the size, type and date columns as wide as the widest text each can show
//   (the type of a folder and of a file of each of the patterns), always whole;
// - the name column takes what is left of the list and elides a name that
//   does not fit in its middle, as file managers do; a name's tooltip holds
//   the whole name;
// - the list asks for room for a long name beside them, as far as the screen
//   has it beside the dialog's other parts, and never for less than the three
//   columns whole;
// - the side panel as wide as the widest of its places' names, within reason.
//
// A part that the dialog was not found to have is left as Qt lays it out.
void layOutFileList(QFileDialog& dialog, const FileDialogParts& parts, const QStringList& patterns);
