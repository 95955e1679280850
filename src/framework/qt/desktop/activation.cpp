/*
 * Keeps one record of the window that has the focus and runs a followed window's callback when it
 * takes that record over. A call to activate, a press caught by the click filter and a window's
 * own activation notice all end in focusEntered, the one place that calls back. ModalWindowScope
 * writes the record directly, so no callback runs for its window or on the way back.
 */
#include "framework/qt/desktop/activation.h"

#include <QApplication>
#include <QEvent>
#include <QHash>

namespace activation {
namespace {

QPointer<QWidget>& record()
{
    static QPointer<QWidget> current;
    return current;
}

QHash<QWidget*, std::function<void()>>& followed()
{
    static QHash<QWidget*, std::function<void()>> windows;
    return windows;
}

class ClickToFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (followed().contains(window) && QApplication::activeWindow() != window &&
                !QApplication::activeModalWidget())
                activate(window);
        }
        return false;
    }
};

}  // namespace

void follow(QWidget* window, std::function<void()> activated)
{
    followed().insert(window, std::move(activated));
    QObject::connect(window, &QObject::destroyed, [window] { followed().remove(window); });
}

QWidget* current()
{
    return record().data();
}

void focusEntered(QWidget* window)
{
    const auto entry = followed().constFind(window);
    // A late notice for a window that has hidden meanwhile changes nothing.
    if (entry == followed().cend() || !window->isVisible() || record() == window)
        return;
    // Copied out of the table, and the record set before the call: the handler may change the
    // table, and a nested activate of the same window then finds it recorded and does not call
    // back again.
    const std::function<void()> activated = entry.value();
    record() = window;
    activated();
}

void activate(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    // Recorded without waiting for the window system; a later activation notice for the same
    // window then changes nothing.
    focusEntered(window);
}

void installClickToFocus()
{
    // Held by the application, so a new application gets a filter of its own.
    static QPointer<ClickToFocus> filter;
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
    if (previous_ && followed().contains(previous_) && previous_->isVisible())
        previous_->activateWindow();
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
    // The record goes back only if it still names this window or is empty; another window that
    // became current meanwhile keeps it.
    if (record() == window_ || !record())
        record() = previous_;
}

}  // namespace activation
