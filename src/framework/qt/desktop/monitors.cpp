#include "framework/qt/desktop/monitors.h"

#include <QGuiApplication>
#include <QScreen>

QList<QRect> monitorRectangles()
{
    QList<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors << screen->geometry();
    return monitors;
}

QRect centringWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {

// Follows every monitor's geometry and the coming and going of monitors, and
// tells of each change against the monitors that it last told of.
class MonitorWatch : public QObject {
public:
    explicit MonitorWatch(MonitorsChanged changed) : changed_(std::move(changed)), last_(monitorRectangles())
    {
        for (QScreen* screen : QGuiApplication::screens())
            follow(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            follow(screen);
            look();
        });
        // Qt takes a monitor that goes out of its list before it says so.
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { look(); });
    }

private:
    void follow(QScreen* screen)
    {
        connect(screen, &QScreen::geometryChanged, this, [this] { look(); });
    }

    void look()
    {
        const QList<QRect> now = monitorRectangles();
        if (now == last_)
            return;
        const QList<QRect> before = last_;
        last_ = now;
        changed_(before, now);
    }

    MonitorsChanged changed_;
    QList<QRect> last_;
};

}  // namespace

std::unique_ptr<QObject> onMonitorsChanged(MonitorsChanged changed)
{
    return std::make_unique<MonitorWatch>(std::move(changed));
}
