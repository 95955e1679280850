#include <gtest/gtest.h>

#include "framework/qt/desktop/placement_rules.h"

// The chooser's design: 410 x 425 outside, a grid that needs 390 x 391.
TEST(OuterSize, TheFrameTakesWhatItNeedsUnlessTheControlsWouldBeCutOff)
{
    const QSize outer(410, 425);
    const QSize grid(390, 391);
    struct Case {
        const char* frame;
        QMargins margins;  // left, top, right, bottom
        QSize client;
    };
    const Case cases[] = {
        {"none", {}, {410, 425}},
        {"the designed 4-pixel frame, 19-pixel title bar", {4, 23, 4, 4}, {402, 398}},
        {"openbox", {1, 20, 1, 5}, {408, 400}},
        {"i3", {2, 18, 2, 2}, {406, 405}},
        {"exactly the grid's room", {10, 34, 10, 0}, {390, 391}},
        {"a 37-pixel title bar", {0, 37, 0, 0}, {410, 391}},
        {"a 41-pixel title bar", {0, 41, 0, 0}, {410, 391}},
        {"wide side borders", {15, 20, 15, 5}, {390, 400}},
        {"too much every way", {20, 60, 20, 20}, {390, 391}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clientForOuterSize(outer, c.margins, grid), c.client) << c.frame;
}

TEST(OuterSize, WithoutControlsTheOuterSizeAloneCounts)
{
    EXPECT_EQ(clientForOuterSize({410, 425}, {0, 41, 0, 0}, QSize()), QSize(410, 384));
    EXPECT_EQ(clientForOuterSize({410, 425}, {0, 41, 0, 0}, QSize(0, 0)), QSize(410, 384));
}

// At a factor of 2 the frame's widths are device pixels and the outer size is
// logical: the client is what the frame leaves, to the nearest logical pixel.
TEST(OuterSize, AFrameOfDevicePixelsIsTakenAtItsScale)
{
    const QSize outer(410, 425);
    const QSize grid(390, 391);
    struct Case {
        const char* frame;
        qreal factor;
        QMargins margins;  // device: left, top, right, bottom
        QSize client;      // logical
    };
    const Case cases[] = {
        {"none", 2, {}, {410, 425}},
        {"openbox", 2, {1, 32, 1, 5}, {409, 407}},
        {"the designed frame twice over", 2, {8, 46, 8, 8}, {402, 398}},
        {"KWin's title bar", 2, {0, 73, 0, 0}, {410, 391}},
        {"openbox", 3, {1, 32, 1, 5}, {409, 413}},
        {"openbox", 1, {1, 20, 1, 5}, {408, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clientForOuterSize(PixelScale{{0, 0}, c.factor}, outer, c.margins, grid), c.client)
            << c.frame << " at " << c.factor;
}
