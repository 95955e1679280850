#include "error_box.h"
#include "message_window.h"

void ShowErrorMessage(const std::string& message)
{
    QString text = QString::fromStdString(message);
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    RunMessageWindow(QMessageBox::Critical, text);
}

void ShowException(const std::exception& error)
{
    ShowErrorMessage(error.what());
}
