#pragma once
#include <QStringList>
#include <string>

// The picture-file dialog. Execute runs a file-open dialog with a preview of
// the selected picture, read by the program's own bitmap reader; it returns
// true when the user confirmed a file, whose full path FileName then holds,
// and false when the user cancelled. The dialog offers FileName again the
// next time it runs. A typed name of a file that does not exist is accepted.
class TOpenPictureDialog {
public:
    // Entries as pairs "description|pattern|description|pattern...";
    // patterns are separated by ";".
    std::string Filter;
    std::string FileName;

    bool Execute();

    // The filter entries as the dialog lists them: "description (patterns)".
    static QStringList NameFilters(const std::string& filter);
};
