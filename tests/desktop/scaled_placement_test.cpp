// A form centred by its outer rectangle at the scale factor that
// QT_SCALE_FACTOR sets: the frame that the window system counts in device
// pixels is taken at that factor, so the outer size and the centring hold
// within a logical pixel, as Qt places windows in whole logical pixels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "framework/qt/controls/tapplication.h"
#include "framework/qt/controls/tform.h"

TEST(ScaledPlacement, AFormIsCentredByItsOuterRectangle)
{
    Application->Initialize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QSize outer : {QSize(410, 425), QSize(201, 100), QSize(123, 57)}) {
        TForm form;
        form.setPosition(TForm::poScreenCenter);
        form.setOuterSize(outer);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
        ASSERT_FALSE(form.windowHandle()->frameMargins().isNull()) << "the offscreen platform drew no frame";
        const QRect frame = form.frameGeometry();
        EXPECT_LE(std::abs(frame.width() - outer.width()), 1) << frame.width();
        EXPECT_LE(std::abs(frame.height() - outer.height()), 1) << frame.height();
        // Larger than the screen: at its edge.
        const QPoint centre(std::max(0, (screen.width() - frame.width()) / 2),
                            std::max(0, (screen.height() - frame.height()) / 2));
        EXPECT_LE(std::abs(frame.x() - centre.x()), 1) << frame.x() << " for " << centre.x();
        EXPECT_LE(std::abs(frame.y() - centre.y()), 1) << frame.y() << " for " << centre.y();
    }
}
