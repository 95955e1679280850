#include "scale_factor.h"

#include <QGuiApplication>
#include <QScreen>

void UseWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

int FittingScaleFactor(int desktop, const QSize& monitor, const QSize& designed)
{
    int factor = desktop;
    while (factor > 1 && (designed.width() * factor > monitor.width() || designed.height() * factor > monitor.height()))
        --factor;
    return factor < 1 ? 1 : factor;
}

int RefittedScaleFactor(const QSize& designed)
{
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") || !qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
        return 0;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // Whole already; rounded without the maths library, which start-up leaves unloaded.
    const int factor = int(screen->devicePixelRatio() + 0.5);
    if (factor <= 1)
        return 0;
    const QSize monitor = screen->geometry().size() * factor;
    const int fitting = FittingScaleFactor(factor, monitor, designed);
    return fitting == factor ? 0 : fitting;
}
