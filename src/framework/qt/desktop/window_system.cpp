#include "window_system.h"

#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct HeldNotice {
    QtMsgType type;
    const char* category;
    QString text;
};

struct Starting {
    std::string program;
    QByteArray askedPlatform;
    QtMessageHandler passOn = nullptr;
    std::vector<HeldNotice> held;
};

Starting* starting = nullptr;

std::string quoted(const QByteArray& value)
{
    return '"' + value.toStdString() + '"';
}

// Why the window system could not start, from what the environment offered it.
std::string whyNoDisplay(const Starting& start)
{
    const QByteArray display = qgetenv("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!start.askedPlatform.isEmpty())
        return "Qt's platform " + quoted(start.askedPlatform) + " (QT_QPA_PLATFORM) cannot be started";
    if (!display.isEmpty())
        return "the X display " + quoted(display) + " cannot be opened" +
               (wayland ? ", nor the Wayland session through Qt's Wayland plugin (qt6-wayland)" : "");
    if (wayland)
        return "this Wayland session has no XWayland (DISPLAY is not set), and Qt's Wayland plugin (qt6-wayland) "
               "is missing or cannot reach it";
    return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt gives up with a fatal message when no platform plugin could open a
    // display; it would then abort the process.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const std::string line = starting->program + ": cannot start: " + whyNoDisplay(*starting) +
                                 "; the game needs an X display or XWayland\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        _exit(1);
    }
    if (type == QtFatalMsg) {
        starting->passOn(type, context, text);
        return;
    }
    starting->held.push_back({type, context.category, text});
}

// Wayland lets no program place its own windows, and the main window must
// open centred and cut to its outline: on a Wayland session, run through
// XWayland where there is one, and on Wayland itself where there is none or
// it does not answer. Qt would otherwise pass over Wayland on some desktops.
void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb;wayland");
}

}  // namespace

std::unique_ptr<QApplication> StartWindowSystem(int& argc, char** argv)
{
    static const QByteArray askedPlatform = qgetenv("QT_QPA_PLATFORM");
    choosePlatform();
    Starting start{argv[0], askedPlatform, nullptr, {}};
    starting = &start;
    start.passOn = qInstallMessageHandler(holdWhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(start.passOn);
    starting = nullptr;
    for (const HeldNotice& notice : start.held)
        start.passOn(notice.type, QMessageLogContext(nullptr, 0, nullptr, notice.category), notice.text);
    return application;
}
