// The rules that place and scale the program's windows: centring on a
// monitor wherever it lies, by a frame the window manager counts in device
// pixels at any scale factor, and the whole scale factor that still lets the
// main window fit.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "framework/qt/controls/tapplication.h"
#include "framework/qt/controls/tform.h"
#include "framework/qt/desktop/placement.h"
#include "framework/qt/desktop/placement_rules.h"
#include "framework/qt/desktop/scale_factor.h"
#include "framework/qt/desktop/window_frame.h"
#include "framework/qt/dialogs/show_message.h"
#include "framework/qt/dialogs/topenpicturedialog.h"
#include "modal_watcher.h"

namespace {

std::string describe(const QMargins& m)
{
    return std::to_string(m.left()) + "," + std::to_string(m.top()) + "," + std::to_string(m.right()) + "," +
           std::to_string(m.bottom());
}

}  // namespace

TEST(Centring, CentresOnTheMonitorAndStopsAtItsOwnEdge)
{
    struct Case {
        QRect monitor;
        QSize outer;
        QPoint place;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {732, 433}, {274, 295}},
        {{0, 0, 1366, 768}, {732, 433}, {317, 167}},
        {{0, 0, 1365, 767}, {732, 433}, {316, 167}},  // div 2 truncates
        {{1280, 0, 1920, 1080}, {732, 433}, {1874, 323}},
        {{1280, 0, 1920, 1080}, {410, 425}, {2035, 327}},
        // Larger than its monitor: at the monitor's edge, not the desktop's.
        {{1280, 0, 1920, 1080}, {2000, 433}, {1280, 323}},
        {{1280, 200, 1920, 1080}, {732, 1200}, {1874, 200}},
        {{-1920, -300, 1920, 1080}, {732, 433}, {-1326, 23}},
        {{-1920, -300, 1920, 1080}, {2500, 1500}, {-1920, -300}},
        {{0, 0, 640, 480}, {732, 433}, {0, 23}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredIn(c.monitor, c.outer), c.place)
            << c.outer.width() << "x" << c.outer.height() << " on " << c.monitor.x() << "," << c.monitor.y() << " "
            << c.monitor.width() << "x" << c.monitor.height();
}

// The client goes where the frame around it is centred, whatever the frame's
// widths: a title bar moves the client down by its height, not the window.
TEST(Centring, AFramedWindowIsCentredByItsFrameAndPlacedByItsClient)
{
    struct Case {
        QRect monitor;
        QSize client;
        QMargins frame;  // left, top, right, bottom
        QPoint clientPlace;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {732, 433}, {}, {274, 295}},
        // The ABOUT box under a 41-pixel title bar and no side borders.
        {{0, 0, 1280, 1024}, {201, 100}, {0, 41, 0, 0}, {539, 482}},
        {{1280, 0, 1920, 1080}, {201, 100}, {0, 41, 0, 0}, {2139, 510}},
        // Borders of unequal widths: the frame is centred, not the client.
        {{0, 0, 1280, 1024}, {408, 400}, {1, 20, 1, 5}, {436, 319}},
        {{0, 0, 1280, 1024}, {406, 405}, {2, 18, 2, 2}, {437, 317}},
        // Larger than its monitor: the frame at the monitor's edge.
        {{1280, 0, 1920, 1080}, {1920, 1080}, {0, 37, 0, 0}, {1280, 37}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredClientIn(c.monitor, c.client, c.frame), c.clientPlace)
            << c.client.width() << "x" << c.client.height() << " framed " << c.frame.left() << "," << c.frame.top()
            << "," << c.frame.right() << "," << c.frame.bottom() << " on " << c.monitor.x() << "," << c.monitor.y();
}

// Margins that no frame can have are a frame still being built, not a frame.
TEST(SettledFrame, OnlyAFrameOfNoNegativeWidthCounts)
{
    struct Case {
        QMargins reported;
        QMargins settled;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 41, 0, 0}, {0, 41, 0, 0}},
        {{1, 20, 1, 5}, {1, 20, 1, 5}},
        // KWin's frame window before it has its size: 1 x 1 around a 201 x 100 box.
        {{0, 0, -200, -99}, {}},
        {{-1, 20, 1, 5}, {}},
        {{1, -20, 1, 5}, {}},
        {{1, 20, -1, 5}, {}},
        {{1, 20, 1, -5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settledFrame(c.reported), c.settled) << describe(c.reported);
}

// A report of the window system's is an answer to a request only when it was
// made once the request had been handled; its stamp holds the low 16 bits of
// the last handled request's number, which wrap.
TEST(ReportStamp, AnswersOnlyARequestHandledBeforeIt)
{
    struct Case {
        unsigned short lastHandled;
        RequestNumber request;
        bool after;
    };
    const Case cases[] = {
        {100, 100, true},       {101, 100, true},        {99, 100, false},  {0, 65535, true},   {65535, 0, false},
        {5, 0x10000 + 3, true}, {2, 0x10000 + 3, false}, {0x7fff, 0, true}, {0x8000, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportStamp{c.lastHandled}.after(c.request), c.after)
            << "stamp " << c.lastHandled << ", request " << c.request;
}

// A request taken by the other gravity puts the client one frame corner off
// where it was asked, either way; any other miss, or a miss with no frame to
// tell it by, is something else.
TEST(Gravity, AMissOfOneFrameCornerIsTheOtherGravitys)
{
    struct Case {
        QPoint missed;
        QMargins frame;
        bool otherGravity;
    };
    const Case cases[] = {
        {{1, 20}, {1, 20, 1, 5}, true},    // the client put where the frame's corner was asked for
        {{-1, -20}, {1, 20, 1, 5}, true},  // the frame's corner put where the client was
        {{2, 40}, {2, 40, 2, 10}, true},   // at factor 2
        {{1, -20}, {1, 20, 1, 5}, false},
        {{0, 20}, {1, 20, 1, 5}, false},
        {{1, 20}, {1, 19, 1, 5}, false},
        {{0, 0}, {1, 20, 1, 5}, false},  // a miss of the size alone
        {{0, 0}, {}, false},
        {{0, 0}, {0, 0, 3, 3}, false},
        {{-53, 8}, {1, 20, 1, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(takenByTheOtherGravity(c.missed, c.frame), c.otherGravity)
            << c.missed.x() << "," << c.missed.y() << " with " << describe(c.frame);
}

// Qt scales a monitor's positions about its top-left corner; a position comes
// back to the nearest logical pixel.
TEST(PixelScale, ScalesAboutTheMonitorsCorner)
{
    struct Case {
        PixelScale scale;
        QPoint logical;
        QPoint device;
    };
    const Case cases[] = {
        {{{0, 0}, 1}, {274, 295}, {274, 295}},        {{{0, 0}, 2}, {275, 57}, {550, 114}},
        {{{0, 0}, 3}, {539, 318}, {1617, 954}},       {{{1280, 0}, 2}, {1660, 238}, {2040, 476}},
        {{{-1920, -300}, 2}, {-1000, 0}, {-80, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scale.toDevice(c.logical), c.device) << c.scale.factor;
        EXPECT_EQ(c.scale.toLogical(c.device), c.logical) << c.scale.factor;
    }
    const PixelScale two{{1280, 0}, 2};
    EXPECT_EQ(two.toLogical(QPoint(2039, 475)), QPoint(1660, 238));  // halves rounded up
    EXPECT_EQ(two.toDevice(QRect(1280, 0, 960, 540)), QRect(1280, 0, 1920, 1080));
    EXPECT_EQ(two.toLogical(QSize(818, 813)), QSize(409, 407));
}

// A window manager counts its frame in device pixels, whatever the program's
// factor: a frame's widths are no whole number of logical pixels, so the
// client is placed in device pixels, which puts its frame on the centre.
// Frames as openbox, KWin and i3 draw them.
TEST(Centring, AFrameOfDevicePixelsIsCentredAtEveryFactor)
{
    struct Case {
        PixelScale scale;
        QRect area;          // logical
        QSize client;        // logical
        QMargins frame;      // device: left, top, right, bottom
        QPoint clientPlace;  // device
    };
    const Case cases[] = {
        {{{0, 0}, 1}, {0, 0, 1280, 1024}, {201, 100}, {0, 41, 0, 0}, {539, 482}},
        {{{0, 0}, 1}, {0, 0, 1280, 1024}, {406, 405}, {2, 18, 2, 2}, {437, 317}},
        // 1920 x 1080 at 2: the chooser under openbox, the ABOUT box under KWin.
        {{{0, 0}, 2}, {0, 0, 960, 540}, {409, 407}, {1, 32, 1, 5}, {551, 146}},
        {{{0, 0}, 2}, {0, 0, 960, 540}, {201, 100}, {0, 73, 0, 0}, {759, 476}},
        {{{0, 0}, 2}, {0, 0, 960, 540}, {201, 100}, {}, {759, 440}},
        // A primary monitor to the right of another one.
        {{{1280, 0}, 2}, {1280, 0, 960, 540}, {201, 100}, {0, 73, 0, 0}, {2039, 476}},
        // 3840 x 2160 at 3.
        {{{0, 0}, 3}, {0, 0, 1280, 720}, {201, 100}, {3, 54, 3, 3}, {1618, 955}},
        {{{0, 0}, 3}, {0, 0, 1280, 720}, {410, 391}, {0, 111, 0, 0}, {1305, 549}},
        // Larger than its monitor: the frame at the monitor's edge.
        {{{0, 0}, 2}, {0, 0, 683, 384}, {732, 433}, {0, 73, 0, 0}, {0, 73}},
    };
    for (const Case& c : cases) {
        const QRect place = centredClient(c.scale, c.area, c.client, c.frame);
        EXPECT_EQ(place.topLeft(), c.clientPlace) << c.scale.factor << " framed " << describe(c.frame);
        EXPECT_EQ(place.size(), c.scale.toDevice(c.client)) << c.scale.factor << " framed " << describe(c.frame);
    }
}

TEST(Centring, TheScreenIsThePrimaryMonitor)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(centringScreen(), QGuiApplication::primaryScreen()->geometry());
}

// A form and a message box take the same place for the same outer size.
TEST(Centring, FormsAndMessageBoxesShareTheRule)
{
    Application->Initialize();
    QRect boxPlace;
    ModalWatcher watcher([&](QWidget* modal) {
        boxPlace = modal->frameGeometry();
        modal->close();
    });
    ShowMessage("centred");
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(boxPlace.topLeft(), centredIn(centringScreen(), boxPlace.size()));

    TForm form;
    form.setPosition(TForm::poScreenCenter);
    form.setOuterSize(boxPlace.size());
    form.Show();
    EXPECT_EQ(form.frameGeometry(), boxPlace);
}

// A window that takes another size of its own while it is first shown (a
// message box lays itself out only as it shows, the file dialog widens its
// list once the folder is listed) is centred again by it; a size that comes
// from the window system to a window that the user can resize is the user's,
// and the window keeps its place. A move stands either way.
TEST(Placement, ASizeOfItsOwnIsCentredAgain)
{
    Application->Initialize();
    const QRect screen = centringScreen();
    enum class Resized { fixedByTheProgram, byTheProgram, byTheWindowSystem };
    struct Case {
        Resized resized;
        bool centredAgain;
        const char* name;
    };
    for (const Case& c : {Case{Resized::fixedByTheProgram, true, "fixed"},
                          Case{Resized::byTheProgram, true, "resizable, by the program"},
                          Case{Resized::byTheWindowSystem, false, "resizable, by the window system"}}) {
        QWidget window;
        Placement placement(&window, Placement::centred);
        if (c.resized == Resized::fixedByTheProgram)
            window.setFixedSize(200, 100);
        else
            window.resize(200, 100);
        placement.showing();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.frameGeometry().topLeft(), centredIn(screen, window.frameGeometry().size())) << c.name;
        const QPoint before = window.pos();
        switch (c.resized) {
        case Resized::fixedByTheProgram:
            window.setFixedSize(300, 160);
            break;
        case Resized::byTheProgram:
            window.resize(300, 160);
            break;
        case Resized::byTheWindowSystem:
            window.windowHandle()->resize(300, 160);
            break;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(window.size(), QSize(300, 160)) << c.name;
        if (c.centredAgain)
            EXPECT_EQ(window.frameGeometry().topLeft(), centredIn(screen, window.frameGeometry().size())) << c.name;
        else
            EXPECT_EQ(window.pos(), before) << c.name;
        window.move(7, 9);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.pos(), QPoint(7, 9)) << c.name;
    }
}

// A window placed by Placement comes back where it was left, and is centred
// only at its first showing.
TEST(Placement, ALaterShowingComesBackWhereItWasLeft)
{
    Application->Initialize();
    QWidget window;
    Placement placement(&window, Placement::centred);
    window.resize(240, 120);
    placement.showing();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.frameGeometry().topLeft(), centredIn(centringScreen(), window.frameGeometry().size()));
    window.move(31, 17);
    for (int showing = 2; showing <= 3; ++showing) {
        placement.hiding();
        window.hide();
        placement.showing();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.pos(), QPoint(31, 17)) << "showing " << showing;
    }
}

// The file dialog opens centred on the screen by its frame, as the other
// windows do, not over the window that opened it.
TEST(Centring, TheFileDialogIsCentredLikeEveryWindow)
{
    Application->Initialize();
    QWidget owner;
    owner.setGeometry(3, 5, 200, 100);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QRect place;
    ModalWatcher watcher([&](QWidget* modal) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
        QCoreApplication::processEvents();
        place = modal->frameGeometry();
        modal->close();
    });
    TOpenPictureDialog dialog;
    dialog.Filter = "File type bmp|*.bmp";
    EXPECT_FALSE(dialog.Execute());
    ASSERT_EQ(watcher.seen.size(), 1u);
    ASSERT_FALSE(place.isEmpty());
    EXPECT_EQ(place.topLeft(), centredIn(centringScreen(), place.size()));
}

TEST(ScaleFactor, IsTheDesktopsUnlessTheWindowWouldNotFit)
{
    const QSize window(732, 433);
    struct Case {
        int desktop;
        QSize monitor;
        int factor;
    };
    const Case cases[] = {
        {1, {1366, 768}, 1},  {2, {1366, 768}, 1},  // 1464 x 866 would not fit
        {2, {2732, 1536}, 2}, {2, {1464, 866}, 2},  // exactly fits
        {2, {1463, 866}, 1},                        // one pixel short in width
        {2, {1464, 865}, 1},                        // one pixel short in height
        {3, {1920, 1080}, 2},                       // the largest that fits, not 1
        {3, {2732, 1536}, 3}, {4, {3840, 2160}, 4},
        {4, {2560, 1440}, 3}, {1, {640, 480}, 1},  // nothing fits: the designed size
        {3, {640, 480}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingScaleFactor(c.desktop, c.monitor, window), c.factor)
            << "desktop " << c.desktop << " on " << c.monitor.width() << "x" << c.monitor.height();
}

// The user's factor multiplies what is left of the desktop's once the window
// fits; where it does not fit on its own, the desktop's is lowered to 1 and
// the user's is used as given.
TEST(ScaleFactor, TheUsersFactorMultipliesWhatFitsOfTheDesktops)
{
    const QSize window(732, 433);
    struct Case {
        int desktop;
        QSize monitor;
        qreal user;
        int desktopLeft;
    };
    const Case cases[] = {
        {2, {1366, 768}, 1, 1},     // 150 %, the normal size asked for: 1
        {2, {2732, 1536}, 1, 2},    // fits at 2 as it is
        {2, {2732, 1536}, 1.5, 2},  // 3 in all: 2196 x 1299 fits
        {3, {2732, 1536}, 1.5, 2},  // 4.5 would not fit, 3 does
        {3, {2732, 1536}, 2, 1},    // 4 would not fit: the user's 2 alone
        {1, {1366, 768}, 2, 1},     // does not fit on its own: as given
        {2, {1366, 768}, 0.5, 2},   // 1 in all
        {4, {2928, 1732}, 2, 2},    // exactly fits at 4 in all
        {4, {2927, 1732}, 2, 1},    // one pixel short
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingScaleFactor(c.desktop, c.monitor, window, c.user), c.desktopLeft)
            << "desktop " << c.desktop << " times " << c.user << " on " << c.monitor.width() << "x"
            << c.monitor.height();
}

TEST(ScaleFactor, TheUsersFactorIsWhatQtTakes)
{
    struct Case {
        const char* set;  // null: unset
        qreal factor;
    };
    const QByteArray before = qgetenv("QT_SCALE_FACTOR");
    for (const Case& c : {Case{nullptr, 1}, Case{"2", 2}, Case{"1.5", 1.5}, Case{"1", 1}, Case{"", 1}, Case{"zwei", 1},
                          Case{"0", 1}, Case{"-2", 1}}) {
        if (c.set)
            qputenv("QT_SCALE_FACTOR", c.set);
        else
            qunsetenv("QT_SCALE_FACTOR");
        EXPECT_EQ(userScaleFactor(), c.factor) << (c.set ? c.set : "unset");
    }
    if (before.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", before);
}
