#include "framework/qt/desktop/window_system.h"

#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QString>

#include <algorithm>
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

// Qt's notice while it starts that it has no plugin of that name at all, as
// opposed to one that it found and that could not start.
bool pluginMissing(const Starting& start, const QByteArray& platform)
{
    const QString notice = QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(QLatin1String(platform));
    return std::any_of(start.held.begin(), start.held.end(),
                       [&notice](const HeldNotice& held) { return held.text.startsWith(notice); });
}

// What kept one platform that Qt tried from starting.
std::string whyNot(const Starting& start, const QByteArray& platform)
{
    const bool wayland = platform.startsWith("wayland");
    if (pluginMissing(start, platform))
        return "Qt's platform plugin " + quoted(platform) + (wayland ? " (qt6-wayland)" : "") + " is not installed";
    if (platform == "xcb") {
        const QByteArray display = qgetenv("DISPLAY");
        return display.isEmpty() ? "there is no X display (DISPLAY is not set)"
                                 : "the X display " + quoted(display) + " cannot be opened";
    }
    if (wayland) {
        const QByteArray session = qgetenv("WAYLAND_DISPLAY");
        return session.isEmpty() ? "there is no Wayland compositor (WAYLAND_DISPLAY is not set)"
                                 : "no Wayland compositor answers at " + quoted(session);
    }
    return "Qt's platform " + quoted(platform) + " cannot be started";
}

// Why the window system could not start, for each platform that Qt tried:
// those that the user named, or those that the program chose from the
// environment (choosePlatform), which Qt's own choice, X, stands for when
// neither session is set.
std::string whyNoDisplay(const Starting& start)
{
    const bool x = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    QByteArray tried = qgetenv("QT_QPA_PLATFORM");
    if (tried.isEmpty())
        tried = "xcb";
    std::string why;
    if (!start.askedPlatform.isEmpty())
        why = "QT_QPA_PLATFORM is " + quoted(start.askedPlatform) + ", and ";
    else if (!x && !wayland)
        return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    else if (!x)
        why = "this Wayland session has no XWayland (DISPLAY is not set), and ";
    bool first = true;
    for (const QByteArray& entry : tried.split(';')) {
        const qsizetype arguments = entry.indexOf(':');
        const QByteArray platform = (arguments < 0 ? entry : entry.left(arguments)).trimmed();
        if (platform.isEmpty())
            continue;
        why += (first ? "" : ", and ") + whyNot(start, platform);
        first = false;
    }
    return why;
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt gives up with a fatal message when no platform plugin could open a
    // display; it would then abort the process.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const std::string line = starting->program + ": cannot start: " + whyNoDisplay(*starting) + "\n";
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

std::unique_ptr<QApplication> startWindowSystem(int& argc, char** argv)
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
