#pragma once
#include <memory>

class QApplication;

// Starts Qt's window system for the program, whose name is argv[0]: on X,
// through XWayland on a Wayland session that has it, or on Wayland itself
// where there is no X display (the compositor then places the windows).
// A platform that the user names in QT_QPA_PLATFORM is used as named.
//
// Where no display can be opened (a text console, ssh without X, a Wayland
// session without XWayland or Qt's Wayland plugin, a DISPLAY that does not
// answer, a platform named in QT_QPA_PLATFORM that cannot start) it says so
// in one line on stderr, naming what failed for each platform tried, and
// ends the process with exit status 1. Qt's own notices while it starts are passed on once it has
// started, and left out when it could not.
std::unique_ptr<QApplication> startWindowSystem(int& argc, char** argv);
