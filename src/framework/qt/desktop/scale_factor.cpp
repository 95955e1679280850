/*
 * Chooses the whole factor to draw at. refittedScaleFactor divides the user's factor out of the
 * running ratio, has fittingScaleFactor lower what is left, and multiplies the user's in again.
 */
#include "framework/qt/desktop/scale_factor.h"

#include <QGuiApplication>
#include <QScreen>

void useWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

qreal userScaleFactor()
{
    bool number = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
    return number && factor > 0 ? factor : 1;
}

int fittingScaleFactor(int desktop, const QSize& monitor, const QSize& designed, qreal user)
{
    const auto fits = [&](int factor) {
        const QSizeF scaled = QSizeF(designed) * (factor * user);
        return scaled.width() <= monitor.width() && scaled.height() <= monitor.height();
    };
    int factor = desktop;
    // For 800x600 on a 1920x1080 monitor, 3 gives 2400x1800 and 2 gives 1600x1200, still too tall,
    // so 1 is left without being tested.
    while (factor > 1 && !fits(factor))
        --factor;
    return factor < 1 ? 1 : factor;
}

qreal refittedScaleFactor(const QSize& designed)
{
    if (!qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
        return 0;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const qreal ratio = screen->devicePixelRatio();
    const qreal user = userScaleFactor();
    // The desktop's factor to the nearest whole: Qt rounds it already
    // (useWholeScaleFactors), and the half takes up the error of the division.
    const int desktop = int(ratio / user + 0.5);
    if (desktop <= 1)
        return 0;
    // Qt gives the screen's geometry in logical pixels: 1920x1080 at ratio 2 is a monitor of
    // 3840x2160.
    const QSize monitor = (QSizeF(screen->geometry().size()) * ratio).toSize();
    const int fitting = fittingScaleFactor(desktop, monitor, designed, user);
    return fitting == desktop ? 0 : fitting * user;
}
