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
        {"no window manager", {"", false}, {false, false}},
        {"openbox", {"Openbox", true}, {true, false}},
        {"KWin", {"KWin", true}, {true, false}},
        {"mutter", {"Mutter (Muffin)", true}, {true, false}},
        {"IceWM", {"IceWM 3.3.1 (Linux 6.1.0/x86_64)", true}, {true, false}},
        {"fluxbox", {"Fluxbox", true}, {true, false}},
        // i3 publishes no frame widths, and takes a floating window's
        // position as its client's whatever the gravity.
        {"i3", {"i3", false}, {false, true}},
        // Told by what the server reports, not by a name: a manager of
        // another name that publishes no frames is not taken for i3.
        {"a manager that publishes no frames", {"dwm", false}, {false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(waysOf(c.report), c.ways) << c.manager;
}
