/*
 * Passes messages and exception texts to the shared modal message window as critical errors.
 */
#include "framework/qt/dialogs/error_box.h"
#include "framework/qt/dialogs/message_window.h"

void showErrorMessage(const std::string& message)
{
    QString text = QString::fromStdString(message);
    // back() needs a non-empty text; "Failed" gains a stop, while "Failed." and "Failed!" stay
    // unchanged.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    runMessageWindow(QMessageBox::Critical, text);
}

void showException(const std::exception& error)
{
    showErrorMessage(error.what());
}
