#include "window_system.h"

#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <optional>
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

// Sets an environment variable for the window system's start and puts back
// what the user had afterwards.
class StartSetting {
public:
    StartSetting(const char* name, const QByteArray& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            before_ = qgetenv(name);
        qputenv(name, value);
    }
    ~StartSetting()
    {
        if (before_)
            qputenv(name_, *before_);
        else
            qunsetenv(name_);
    }
    StartSetting(const StartSetting&) = delete;
    StartSetting& operator=(const StartSetting&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> before_;
};

}  // namespace

std::unique_ptr<QApplication> StartWindowSystem(int& argc, char** argv, int scaleFactor)
{
    static const QByteArray askedPlatform = qgetenv("QT_QPA_PLATFORM");
    choosePlatform();
    Starting start{argv[0], askedPlatform, nullptr, {}};
    starting = &start;
    start.passOn = qInstallMessageHandler(holdWhileStarting);
    // A factor of the program's own replaces the desktop's, which Qt would
    // otherwise multiply it by.
    std::optional<StartSetting> desktopScale, factor;
    if (scaleFactor > 0) {
        desktopScale.emplace("QT_ENABLE_HIGHDPI_SCALING", "0");
        factor.emplace("QT_SCALE_FACTOR", QByteArray::number(scaleFactor));
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    factor.reset();
    desktopScale.reset();
    qInstallMessageHandler(start.passOn);
    starting = nullptr;
    for (const HeldNotice& notice : start.held)
        start.passOn(notice.type, QMessageLogContext(nullptr, 0, nullptr, notice.category), notice.text);
    return application;
}
