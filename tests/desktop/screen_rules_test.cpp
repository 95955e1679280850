// The rules that keep the program's windows on the monitors: whole in a work
// area however large the window, how much of a window the monitors show and
// when a change of them takes its place away, and the size of a window whose
// size the program chooses on a screen smaller than it.
#include <gtest/gtest.h>

#include <string>

#include "framework/qt/desktop/placement_rules.h"

namespace {

std::string describe(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

const QRect left(0, 0, 1280, 1024);
const QRect right(1280, 0, 1920, 1080);

}  // namespace

TEST(PlacedWhole, MovesTheLeastAndKeepsTheTopLeftOfAWindowLargerThanTheArea)
{
    struct Case {
        QRect area;
        QRect outer;
        QPoint place;
    };
    const Case cases[] = {
        {{0, 0, 800, 600}, {10, 10, 100, 100}, {10, 10}},
        {{0, 0, 800, 600}, {700, 500, 100, 100}, {700, 500}},  // exactly whole
        {{0, 0, 800, 600}, {701, 10, 100, 100}, {700, 10}},
        {{0, 0, 800, 600}, {-50, 10, 100, 100}, {0, 10}},
        {{0, 0, 800, 600}, {10, 550, 100, 100}, {10, 500}},
        {{0, 0, 800, 600}, {10, -5, 100, 100}, {10, 0}},
        // The LOAD dialog of 834 pixels on a screen of 800.
        {{0, 0, 800, 600}, {0, 94, 834, 412}, {0, 94}},
        {{0, 0, 800, 600}, {100, 100, 834, 412}, {0, 100}},
        {{0, 0, 800, 600}, {50, 50, 900, 700}, {0, 0}},
        // The chooser left on a monitor that went away, 41 pixels of it left.
        {{0, 0, 1280, 1024}, {1239, 327, 410, 425}, {870, 327}},
        {{1280, 0, 1920, 1080}, {1207, 327, 410, 425}, {1280, 327}},
        // A panel across the top, and one along the bottom.
        {{0, 30, 1280, 994}, {274, 0, 732, 433}, {274, 30}},
        {{0, 0, 1024, 560}, {162, 10, 700, 580}, {162, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placedWhole(c.outer, c.area), QRect(c.place, c.outer.size()))
            << describe(c.outer) << " in " << describe(c.area);
}

// Centred on the monitor, then whole in the part of it that panels leave.
TEST(PlacedWhole, ACentredWindowIsWholeInTheWorkArea)
{
    struct Case {
        QRect monitor;
        QRect workArea;
        QSize outer;
        QPoint place;
    };
    const Case cases[] = {
        {left, left, {732, 433}, {274, 295}},
        {right, right, {410, 425}, {2035, 327}},
        {{0, 0, 800, 600}, {0, 0, 800, 600}, {732, 433}, {34, 83}},
        {{0, 0, 800, 600}, {0, 0, 800, 600}, {834, 412}, {0, 94}},
        {{0, 0, 640, 480}, {0, 0, 640, 480}, {732, 433}, {0, 23}},
        // A top panel of 30 pixels: centred on the monitor while that leaves
        // it whole, at the panel's edge where it would reach under it.
        {{0, 0, 1024, 600}, {0, 30, 1024, 570}, {700, 500}, {162, 50}},
        {{0, 0, 1024, 600}, {0, 30, 1024, 570}, {700, 560}, {162, 30}},
        {{0, 0, 1024, 600}, {0, 30, 1024, 570}, {700, 580}, {162, 30}},
        {{0, 0, 1024, 600}, {0, 0, 1024, 560}, {700, 580}, {162, 0}},
        // A dock along the left edge.
        {{0, 0, 800, 600}, {64, 0, 736, 600}, {732, 433}, {64, 83}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredIn(c.monitor, c.workArea, c.outer), c.place)
            << c.outer.width() << "x" << c.outer.height() << " on " << describe(c.monitor) << ", work area "
            << describe(c.workArea);
}

TEST(PlacedWhole, AFramedClientIsPlacedInDevicePixelsWithinTheWorkArea)
{
    // 800 x 600 at a factor of 2 is 400 x 300 logical; a dialog of 420 x 204
    // under openbox's frame.
    const PixelScale two{{0, 0}, 2};
    const QRect place = centredClient(two, {0, 0, 400, 300}, {0, 0, 400, 300}, {420, 204}, {1, 32, 1, 5});
    EXPECT_EQ(place, QRect(1, 32 + (600 - 408 - 37) / 2, 840, 408));
    // Without a work area of its own, the monitor's rule holds as it did.
    EXPECT_EQ(centredClient(two, {0, 0, 960, 540}, {0, 0, 960, 540}, {201, 100}, {0, 73, 0, 0}),
              centredClient(two, {0, 0, 960, 540}, {201, 100}, {0, 73, 0, 0}));
}

TEST(Monitors, ShowWhatLiesOnThemOnce)
{
    struct Case {
        const char* what;
        QRect outer;
        QList<QRect> monitors;
        qint64 pixels;
    };
    const Case cases[] = {
        {"whole on one", {100, 100, 100, 100}, {left, right}, 10000},
        {"across two", {1200, 0, 200, 100}, {left, right}, 20000},
        {"on two monitors that show the same", {100, 100, 100, 100}, {left, left}, 10000},
        {"partly in the corner that neither shows", {1200, 1000, 200, 80}, {left, right}, 80 * 24 + 120 * 80},
        {"off every monitor", {3300, 0, 100, 100}, {left, right}, 0},
        {"on no monitor at all", {100, 100, 100, 100}, {}, 0},
        {"half off the screen's right edge", {3150, 0, 100, 100}, {left, right}, 5000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownPixels(c.outer, c.monitors), c.pixels) << c.what;
}

// A place is lost when the monitors show less of the window than they did.
TEST(Monitors, APlaceIsLostWhenLessOfTheWindowShows)
{
    const QRect shrunkLeft(0, 0, 1024, 768);
    struct Case {
        const char* what;
        QRect outer;
        QList<QRect> before;
        QList<QRect> now;
        bool lost;
    };
    const Case cases[] = {
        {"the main window on the monitor that went", {1874, 323, 732, 433}, {left, right}, {left}, true},
        {"the chooser on the monitor that went", {2035, 327, 410, 425}, {left, right}, {left}, true},
        {"across both as one of them went", {1100, 327, 410, 425}, {left, right}, {left}, true},
        {"on the monitor that stayed", {274, 295, 732, 433}, {left, right}, {left}, false},
        {"on the monitor that stayed, another one come", {274, 295, 732, 433}, {left}, {left, right}, false},
        {"the same monitors listed the other way round", {1874, 323, 732, 433}, {left, right}, {right, left}, false},
        {"across two that stay", {1100, 327, 410, 425}, {left, right}, {left, right}, false},
        {"left half off the screen by the user", {3150, 0, 100, 100}, {left, right}, {left, right}, false},
        {"left half off, a monitor come beside",
         {3150, 0, 100, 100},
         {left, right},
         {left, right, {3200, 0, 800, 600}},
         false},
        {"left half off the left edge, the other monitor gone", {-50, 0, 100, 100}, {left, right}, {left}, false},
        {"left half off, less of its half left", {1000, 0, 100, 100}, {shrunkLeft}, {{0, 0, 1000, 768}}, true},
        {"whole in the part of the screen that stayed", {274, 295, 732, 433}, {left}, {shrunkLeft}, false},
        {"partly in the part that went", {400, 295, 732, 433}, {left}, {shrunkLeft}, true},
        {"the screen grown", {400, 295, 732, 433}, {shrunkLeft}, {left}, false},
        {"every monitor gone", {274, 295, 732, 433}, {left}, {}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeLost(c.outer, c.before, c.now), c.lost) << c.what;
}

TEST(BoundedSize, ADialogWithItsFrameIsNoLargerThanTheWorkArea)
{
    struct Case {
        const char* what;
        QSize client;
        QMargins frame;  // left, top, right, bottom
        QSize workArea;
        QSize bounded;
    };
    const Case cases[] = {
        {"fits", {796, 408}, {2, 2, 2, 2}, {800, 600}, {796, 408}},
        {"fits exactly", {798, 575}, {1, 20, 1, 5}, {800, 600}, {798, 575}},
        {"the LOAD dialog under openbox", {832, 408}, {1, 20, 1, 5}, {800, 600}, {798, 408}},
        {"without a frame", {832, 408}, {}, {800, 600}, {800, 408}},
        {"too tall", {300, 700}, {1, 20, 1, 5}, {1024, 600}, {300, 575}},
        {"too wide and too tall", {2172, 700}, {0, 41, 0, 0}, {1024, 600}, {1024, 559}},
        {"a frame larger than the area", {100, 100}, {20, 20, 20, 20}, {30, 30}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boundedClient(c.client, c.frame, c.workArea), c.bounded) << c.what;
}

// The frame is device pixels; the client comes back in whole logical pixels
// that leave the frame within the area.
TEST(BoundedSize, AFrameOfDevicePixelsIsTakenAtItsScale)
{
    struct Case {
        qreal factor;
        QSize client;    // logical
        QMargins frame;  // device
        QSize workArea;  // logical
        QSize bounded;   // logical
    };
    const Case cases[] = {
        {1, {832, 408}, {1, 20, 1, 5}, {800, 600}, {798, 408}}, {2, {420, 204}, {1, 32, 1, 5}, {400, 300}, {399, 204}},
        {2, {300, 400}, {1, 32, 1, 5}, {400, 300}, {300, 281}}, {2, {300, 200}, {1, 32, 1, 5}, {400, 300}, {300, 200}},
        {3, {300, 200}, {3, 54, 3, 3}, {266, 200}, {264, 181}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boundedClient(PixelScale{{0, 0}, c.factor}, c.client, c.frame, c.workArea), c.bounded)
            << c.factor << ": " << c.client.width() << "x" << c.client.height();
}
