/*
 * Keeps one record of the focused window and raises a form's activation event when the focus moves
 * the record to it. Focus notices and clicks on inactive forms both end in FocusEntered, which
 * ignores a form already recorded. A modal scope points the record at its window and restores it
 * on hide or destruction, whichever comes first.
 */
#include "activation.h"

#include <QApplication>
#include <QEvent>

#include "tform.h"

namespace activation {
namespace {

QPointer<QWidget>& record()
{
    static QPointer<QWidget> current;
    return current;
}

class ClickToFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(watched)->window());
            if (form && QApplication::activeWindow() != form && !QApplication::activeModalWidget())
                Activate(form);
        }
        return false;
    }
};

}  // namespace

QWidget* Current()
{
    return record().data();
}

void FocusEntered(TForm* form)
{
    // A late notice for a window that has hidden meanwhile changes nothing.
    if (!form || !form->isVisible() || record() == form)
        return;
    // Recorded before the event, so a repeated notice for this form during DoActivate returns
    // early.
    record() = form;
    form->DoActivate();
}

void Activate(TForm* form)
{
    if (!form || !form->isVisible())
        return;
    form->activateWindow();
    FocusEntered(form);
}

void InstallClickToFocus()
{
    static ClickToFocus* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ClickToFocus;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

ModalWindowScope::ModalWindowScope(QWidget* window) : window_(window), previous_(record())
{
    record() = window;
    window->installEventFilter(this);
}

ModalWindowScope::~ModalWindowScope()
{
    restore();
    // The window below takes the focus back, which the window system does
    // not always hand it by itself.
    if (auto* form = qobject_cast<TForm*>(previous_.data()); form && form->isVisible())
        form->activateWindow();
}

bool ModalWindowScope::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Hide)
        restore();
    return false;
}

void ModalWindowScope::restore()
{
    if (restored_)
        return;
    restored_ = true;
    if (window_)
        window_->removeEventFilter(this);
    // The record goes back only if it still names this window or is null, as after a window's
    // destruction; a form that took the focus meanwhile keeps it.
    if (record() == window_ || !record())
        record() = previous_;
}

}  // namespace activation
