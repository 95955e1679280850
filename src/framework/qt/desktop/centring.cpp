#include "centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "window_frame.h"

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

namespace {

// Watches a window while it is shown, and centres it again whenever the frame
// around it, or its own size, turns out other than the one it was centred by:
// as the window manager frames it, while it is still building that frame (i3
// reads a frame of 0, 0, 4, 20 before its 2, 18, 2, 2), and when the window
// system reports for a while the size the window had before it took its own
// (a message box's 640 x 480 before its layout), and then its own. A move of
// the user's keeps both, and stands. Without a window manager the window
// keeps its place. The watch ends when the window hides.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QMargins& centredBy)
        : QObject(window),
          centredBy_(centredBy),
          centredSize_(window->size()),
          // A frame published after the window's last event of its own
          // would otherwise go unseen.
          published_(OnFramePublished(window, [this, window] { centreAgainIfChanged(window); }))
    {
        window->installEventFilter(this);
    }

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
            centreAgainIfChanged(window);
            break;
        case QEvent::Hide:
            window->removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void centreAgainIfChanged(QWidget* window)
    {
        if (centring_)
            return;
        const QMargins frame = WindowFrame(window);
        if (!frame.isNull() && (frame != centredBy_ || window->size() != centredSize_)) {
            // The move sends events of its own.
            centring_ = true;
            centredSize_ = window->size();
            centredBy_ = centre(window);
            centring_ = false;
        }
    }

    QMargins centredBy_;
    QSize centredSize_;
    bool centring_ = false;
    std::unique_ptr<QObject> published_;
};

}  // namespace

void CentreOnScreenWhenFramed(QWidget* window)
{
    const QMargins centredBy = centre(window);
    if (window->windowHandle())
        new FrameWatch(window, centredBy);
}
