#pragma once
#include <QByteArray>

// What the X server reports of the running window manager, read once as a
// window is shown.
struct ManagerReport {
    // The name that the manager gives itself (the _NET_WM_NAME of its
    // _NET_SUPPORTING_WM_CHECK window); empty where none runs or it gives none.
    QByteArray name;
    // Whether the manager says it publishes frame widths (_NET_SUPPORTED lists
    // _NET_FRAME_EXTENTS).
    bool publishesFrames = false;
};

// What placement does differently for the window manager that runs.
//
// The rule: a way is read from what the server reports of the manager and of
// the window whenever the server reports something to tell it by, and by the
// manager's name only where it reports nothing; it is read once a showing,
// into this value, and nowhere else does placement ask which manager runs.
//
// The ways that differ:
// - publishesFrames: the frame is read from the widths that the manager
//   publishes, since its frame window can be larger than what it shows
//   (mutter's holds the shadows and invisible resize borders); where it
//   publishes none (i3, and no manager at all), from the frame window that
//   holds the client. Told by _NET_SUPPORTED.
// - takesClientPosition: the manager takes the position that a request gives
//   as the client's, whatever the window's gravity, so the client's is sent.
//   i3 does so for every floating window and says nothing of it, so it is
//   told by its name. Under every other manager, the window's gravity
//   (WM_NORMAL_HINTS, which Qt sets and changes as the window is placed by
//   its frame or its client) says which is sent, read with each request.
//
// What placement does the same under every manager, since doing it costs
// nothing where a manager does not need it (each request is sent only where
// the window is not where it is wanted), and nothing the server reports
// would tell:
// - a frame built in steps is centred by each step (i3 reads 0, 0, 4, 20
//   before 2, 18, 2, 2), and a frame of negative widths is taken for one being
//   built (KWin first frames a window in 1 x 1 pixels);
// - a size reported late (a message box's 640 x 480 before its layout; mutter
//   and fluxbox report the file dialog's first size after it has grown) is
//   not taken for the user's;
// - a request answered one frame corner off, as if by the other gravity, is
//   asked again with the window's size hints published again, which has the
//   manager read the gravity anew (fluxbox keeps the one it read before a
//   change it did not hear while it mapped the window);
// - a request left unanswered ends its wait (i3, fluxbox; see
//   PlacementLedger);
// - the frameless main window is moved back once where it was asked to go
//   once it is on the screen (i3 floats it one border and title bar off);
// - a window shown again is moved back where its frame was left (mutter maps
//   it again by its frame, i3 by its client);
// - the window is shown with no base size (fluxbox at factor 2 took Qt's
//   -2 x -2 for 65534 x 65534).
// - a hiding and showing again that the window system reports in the middle
//   of a showing does not end it, only the program's own hiding does (mutter
//   48 makes a new window iconic for as long as its frame is being drawn).
struct ManagerWays {
    bool publishesFrames = false;
    bool takesClientPosition = false;

    bool operator==(const ManagerWays&) const = default;
};

ManagerWays waysOf(const ManagerReport& report);
