#pragma once
#include <QMessageBox>
#include <QString>

// Runs a modal message box owned by the application, centred on the screen
// and captioned with the application title, while the activation record
// names it. Qt's box wraps a text that would make it wider than its
// limit. Returns when it has been closed.
void runMessageWindow(QMessageBox::Icon icon, const QString& text);

// The text as the label shows it: CR LF pairs (and lone CRs) become line breaks.
QString messageText(const std::string& text);
