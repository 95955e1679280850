/*
 * Normalises line breaks in the text, then blocks in the shared message window.
 */
#include "framework/qt/dialogs/show_message.h"
#include "framework/qt/dialogs/message_window.h"

void ShowMessage(const std::string& text)
{
    runMessageWindow(QMessageBox::NoIcon, messageText(text));
}
