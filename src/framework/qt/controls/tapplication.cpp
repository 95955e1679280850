#include "framework/qt/controls/tapplication.h"

#include <unistd.h>
#include <QApplication>
#include <QIcon>

#include <climits>

#include "framework/qt/builtin/icon_resource.h"
#include "framework/qt/builtin/resource_pages.h"
#include "framework/qt/desktop/activation.h"
#include "framework/qt/desktop/app_title.h"
#include "framework/qt/desktop/qt_translations.h"
#include "framework/qt/desktop/scale_factor.h"
#include "framework/qt/desktop/window_system.h"

namespace {

// The name Qt gives the process, and the only argument it sees.
int argumentCount = 1;
std::string programName = "zorvan";
char* arguments[] = {programName.data(), nullptr};

const char* const kIconResource = ":/MAINICON";

}  // namespace

TApplication::TApplication()
{
    setTitleProvider([this] { return QString::fromStdString(Title()); });
}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        useWholeScaleFactors();
        const std::string path = ExeName();
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!name.empty())
            programName = name;
        arguments[0] = programName.data();
        ownApplication_ = startWindowSystem(argumentCount, arguments);
    }
    loadQtTranslations();
    QApplication::setQuitOnLastWindowClosed(false);
    const QIcon icon = loadResourceIcon(QString::fromLatin1(kIconResource));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    // On Wayland the app id, by which a desktop finds the program's menu
    // entry, its name and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVAN_APP_ID));
    activation::installClickToFocus();
}

qreal TApplication::refittedScaleFactor(const TForm* form) const
{
    return ownApplication_ && !MainForm() ? ::refittedScaleFactor(form->size()) : 0;
}

// Qt takes its scale factor once, as its window system starts, and a second
// start in one process leaves parts of the first behind (its session-bus
// connection). The program therefore starts again in its own place, before
// any window is shown, at a factor that it then takes as the user's own,
// with the desktop's left out. Where it cannot, it goes on at the factor it
// started with.
void TApplication::startAgainAt(qreal scaleFactor)
{
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    const QByteArray user = qgetenv("QT_SCALE_FACTOR");
    const QByteArray enabled = qgetenv("QT_ENABLE_HIGHDPI_SCALING");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scaleFactor));
    execv(ExeName().c_str(), arguments);
    restore("QT_SCALE_FACTOR", user);
    restore("QT_ENABLE_HIGHDPI_SCALING", enabled);
}

void TApplication::adopt(TForm* form)
{
    forms_.emplace_back(form);
    if (!MainForm()) {
        TForm::SetMainForm(form, [this] { Terminate(); });
        terminated_ = false;
    }
}

void TApplication::Run()
{
    if (MainForm() && !terminated_) {
        running_ = true;
        releaseResourcePages();
        QApplication::exec();
        running_ = false;
    }
    if (ownApplication_) {
        // The program ends: its windows go before the window system does.
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
            delete it->data();
        forms_.clear();
        ownApplication_.reset();
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Outside Run there is no loop to end, and an exit then would end the
    // next loop that starts, a modal dialog's, at once.
    if (running_)
        QCoreApplication::exit(0);
}

std::string TApplication::ExeName() const
{
    // The kernel's link names the file with every symbolic link resolved, as
    // std::filesystem::canonical would, without paging in the C++ library's
    // file system code at start-up. A deleted file's name does not exist.
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        path[length] = '\0';
        if (access(path, F_OK) == 0)
            return path;
    }
    return QCoreApplication::applicationFilePath().toStdString();
}

std::string TApplication::Title() const
{
    return TitleOf(ExeName());
}

std::string TApplication::TitleOf(const std::string& exeName)
{
    const size_t slash = exeName.find_last_of('/');
    QString name = QString::fromStdString(slash == std::string::npos ? exeName : exeName.substr(slash + 1));
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return {};
    return (name.left(1) + name.mid(1).toLower()).toStdString();
}

// Never destroyed by the process's exit: Run ends the program in order, and
// an exit from inside the window system (Qt ends the process when the X
// connection breaks) would otherwise tear the windows down on a dead
// connection and crash on the way out.
TApplication* Application = new TApplication;
