#include "centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Watches a window until the window manager's frame shows in its frame
// margins, centres it by its framed size then, and goes. Without a window
// manager the window keeps its place, and the watch ends when it hides.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (window->windowHandle() && !window->windowHandle()->frameMargins().isNull()) {
                CentreOnScreen(window);
                end(window);
            }
            break;
        case QEvent::Hide:
            end(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void end(QWidget* window)
    {
        window->removeEventFilter(this);
        deleteLater();
    }
};

}  // namespace

QRect CentringScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QPoint CentredIn(const QRect& area, const QSize& outer)
{
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

void CentreOnScreen(QWidget* window)
{
    const QRect area = CentringScreen();
    if (!area.isEmpty())
        window->move(CentredIn(area, window->frameGeometry().size()));
}

void CentreOnScreenWhenFramed(QWidget* window)
{
    CentreOnScreen(window);
    if (window->windowHandle() && window->windowHandle()->frameMargins().isNull())
        new FrameWatch(window);
}
