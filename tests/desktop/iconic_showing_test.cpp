// A window manager can mark a window iconic as it maps it and show it once its
// frame is drawn (mutter 48 does); Qt then hides and shows the widget as news
// of the window system's, as for a window that the user minimises and
// restores. The first showing goes on through that: the window is centred
// again when the program gives it another size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "framework/qt/desktop/placement.h"
#include "framework/qt/desktop/placement_rules.h"

namespace {

// The window's first showing, at a size of its own, once it is on the screen.
void showFirst(QWidget& window, Placement& placement)
{
    window.resize(200, 100);
    placement.showing();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

}  // namespace

TEST(IconicShowing, TheFirstShowingGoesOnThroughTheWindowSystemsHideAndShow)
{
    QWidget window;
    Placement placement(&window, Placement::centred);
    ASSERT_NO_FATAL_FAILURE(showFirst(window, placement));
    const QRect screen = centringScreen();
    ASSERT_EQ(window.frameGeometry().topLeft(), centredIn(screen, window.frameGeometry().size()));

    window.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isVisible());

    window.resize(300, 160);
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.topLeft(), centredIn(screen, frame.size()))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

// The program's own hiding ends the showing: shown again, the window comes
// back where it was left, whatever size the program gives it meanwhile.
TEST(IconicShowing, TheProgramsHidingEndsTheShowing)
{
    QWidget window;
    Placement placement(&window, Placement::centred);
    ASSERT_NO_FATAL_FAILURE(showFirst(window, placement));
    const QPoint left = window.pos();
    placement.hiding();
    window.hide();
    placement.showing();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(300, 160);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.pos(), left) << window.x() << "," << window.y();
}
