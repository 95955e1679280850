/*
 * Hands the text, converted by messageText, to a message window without an icon.
 */
#include "show_message.h"
#include "message_window.h"

void ShowMessage(const std::string& text)
{
    runMessageWindow(QMessageBox::NoIcon, messageText(text));
}
