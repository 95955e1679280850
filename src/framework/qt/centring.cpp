#include "centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "window_frame.h"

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
            if (!WindowFrame(window).isNull()) {
                // Ended first: the move below sends events of its own.
                end(window);
                CentreOnScreen(window);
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

QPoint CentredClientIn(const QRect& area, const QSize& client, const QMargins& frame)
{
    return CentredIn(area, client.grownBy(frame)) + QPoint(frame.left(), frame.top());
}

namespace {

// CentreOnScreen, returning the frame it centred the window by: the frame is
// read once, as the window manager may publish it at any moment.
//
// The frame is WindowFrame's, not QWidget::frameGeometry()'s, which takes the
// margins as Qt reads them while the window manager may still be building its
// frame: under KWin a message box was centred as if it were one pixel wide.
// So the client is placed, by its own rectangle.
QMargins centre(QWidget* window)
{
    const QRect area = CentringScreen();
    if (area.isEmpty())
        return {};
    if (!window->windowHandle() || !window->testAttribute(Qt::WA_WState_Created)) {
        // Not on the screen yet: Qt hands the position to the window manager
        // as the frame's, and the frame is built around the client there.
        window->move(CentredIn(area, window->size()));
        return {};
    }
    const QMargins frame = WindowFrame(window);
    window->setGeometry(QRect(CentredClientIn(area, window->size(), frame), window->size()));
    return frame;
}

}  // namespace

void CentreOnScreen(QWidget* window)
{
    centre(window);
}

void CentreOnScreenWhenFramed(QWidget* window)
{
    if (centre(window).isNull() && window->windowHandle())
        new FrameWatch(window);
}
