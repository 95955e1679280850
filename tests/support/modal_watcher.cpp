/*
 * Polls every millisecond for the active modal window, notes it in seen, then lets the answer or a
 * default close it. The polling needs a running event loop, which a dialog's own exec provides.
 */
#include "modal_watcher.h"

#include <QApplication>
#include <QDialog>

#include "framework/qt/desktop/activation.h"

ModalWatcher::ModalWatcher(Answer answer) : answer_(std::move(answer))
{
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::look);
    timer_.start();
}

void ModalWatcher::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_)
        return;
    // Set before answering, so a tick during an answer that runs events does not handle this
    // window twice.
    last_ = modal;
    Seen note;
    note.className = QString::fromLatin1(modal->metaObject()->className());
    note.caption = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        note.text = box->text();
        note.icon = box->icon();
    }
    note.activationRecord = activation::current();
    seen.push_back(note);
    if (answer_) {
        answer_(modal);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->accept();
    } else {
        modal->close();
    }
}
