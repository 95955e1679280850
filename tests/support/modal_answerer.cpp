/*
 * Polls for an active modal widget every 5 ms; the timer keeps firing inside the event loop a
 * modal dialog runs, so a blocked caller is released.
 */
#include "modal_answerer.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

ModalAnswerer::ModalAnswerer()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::answer);
    timer_.start();
}

void ModalAnswerer::answer()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Read before closing, while the box surely still exists.
        texts << box->text();
        captions << box->windowTitle();
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Accepted);
    else
        modal->close();
}
