#include "show_message.h"
#include "message_window.h"

void ShowMessage(const std::string& text)
{
    RunMessageWindow(QMessageBox::NoIcon, MessageText(text));
}
