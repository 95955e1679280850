/*
 * Puts an exception's what() text, read as UTF-8, in a modal critical box.
 */
#include <QMessageBox>

#include "handler_boundary.h"

void ShowException(const std::exception& error)
{
    QMessageBox::critical(nullptr, QString(), QString::fromStdString(error.what()));
}
