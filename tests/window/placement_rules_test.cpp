// The rules that place and scale the program's windows: centring on a
// monitor wherever it lies, and the whole scale factor that still lets the
// main window fit.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "centring.h"
#include "modal_watcher.h"
#include "scale_factor.h"
#include "show_message.h"
#include "tapplication.h"
#include "tform.h"
#include "window_frame.h"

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
        EXPECT_EQ(CentredIn(c.monitor, c.outer), c.place)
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
        QPoint client_place;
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
        EXPECT_EQ(CentredClientIn(c.monitor, c.client, c.frame), c.client_place)
            << c.client.width() << "x" << c.client.height() << " framed " << c.frame.left() << "," << c.frame.top()
            << "," << c.frame.right() << "," << c.frame.bottom() << " on " << c.monitor.x() << "," << c.monitor.y();
}

// Margins that no frame can have are a frame still being built, not a frame.
TEST(WindowFrame, OnlyAFrameOfNoNegativeWidthCounts)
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
        EXPECT_EQ(SettledFrame(c.reported), c.settled)
            << c.reported.left() << "," << c.reported.top() << "," << c.reported.right() << "," << c.reported.bottom();
}

TEST(Centring, TheScreenIsThePrimaryMonitor)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(CentringScreen(), QGuiApplication::primaryScreen()->geometry());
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
    EXPECT_EQ(boxPlace.topLeft(), CentredIn(CentringScreen(), boxPlace.size()));

    TForm form;
    form.setPosition(TForm::poScreenCenter);
    form.setOuterSize(boxPlace.size());
    form.Show();
    EXPECT_EQ(form.frameGeometry(), boxPlace);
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
        EXPECT_EQ(FittingScaleFactor(c.desktop, c.monitor, window), c.factor)
            << "desktop " << c.desktop << " on " << c.monitor.width() << "x" << c.monitor.height();
}
