// The elliptic region of the main window's outline, and handing it to a
// window.
#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>

#include "framework/qt/controls/region.h"

TEST(EllipticRegion, HoldsThePixelsWhoseCentresLieInside)
{
    const HRGN region = CreateEllipticRgn(0, 0, 10, 6);
    ASSERT_NE(region, nullptr);
    // The loops run one pixel past the box on every side, where nothing may belong to the region.
    for (int y = -1; y <= 6; ++y)
        for (int x = -1; x <= 10; ++x) {
            // Centre (5, 3), half axes 5 and 3: pixel (0, 2) gives 0.81 + 0.03, inside; (0, 0)
            // gives 0.81 + 0.69, outside.
            const double dx = (x + 0.5 - 5) / 5, dy = (y + 0.5 - 3) / 3;
            EXPECT_EQ(region->contains(QPoint(x, y)), dx * dx + dy * dy < 1) << x << "," << y;
        }
    QWidget window;
    EXPECT_EQ(SetWindowRgn(&window, region, true), 1);
    EXPECT_TRUE(window.mask().contains(QPoint(5, 3)));
    EXPECT_EQ(CreateEllipticRgn(5, 5, 5, 9), nullptr);
    EXPECT_EQ(SetWindowRgn(&window, nullptr, false), 1);
    EXPECT_TRUE(window.mask().isEmpty());
}
