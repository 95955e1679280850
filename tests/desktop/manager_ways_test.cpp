// What placement does differently for a window manager, from what the X
// server reports of it, as each manager of the real-window cases reports it.
#include <gtest/gtest.h>

#include "framework/qt/desktop/manager_ways.h"

TEST(ManagerWays, AreReadFromWhatTheServerReportsAndByNameOnlyWhereItReportsNothing)
{
    struct Case {
        const char* manager;
        ManagerReport report;
        ManagerWays ways;
    };
    const Case cases[] = {
        {"no window manager", {"", false, false}, {false, false}},
        {"openbox", {"Openbox", true, false}, {true, false}},
        {"KWin", {"KWin", true, false}, {true, false}},
        {"mutter", {"Mutter (Muffin)", true, false}, {true, false}},
        {"IceWM", {"IceWM 3.3.1 (Linux 6.1.0/x86_64)", true, false}, {true, false}},
        {"fluxbox", {"Fluxbox", true, false}, {true, false}},
        // i3 publishes no frame widths, and takes a floating window's
        // position as its client's whatever the gravity.
        {"i3", {"i3", false, false}, {false, true}},
        // A window of static gravity is placed by its client under any.
        {"openbox, a window of static gravity", {"Openbox", true, true}, {true, true}},
        {"no manager, a window of static gravity", {"", false, true}, {false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(waysOf(c.report), c.ways) << c.manager;
}
