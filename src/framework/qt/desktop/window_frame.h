#pragma once
#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

#include "framework/qt/desktop/manager_ways.h"
#include "framework/qt/desktop/placement_ledger.h"

class QWidget;

// What the window system holds of a top-level window, read afresh, and the
// requests that place it, for Placement, which is their one user. Qt's own
// record of a window's place is what it last heard, which on a busy machine
// can be from before the window manager framed the window; a request that Qt
// computes from it puts the window where it was, not where it is meant to go.
// Everything here is device pixels, as the window system counts them.

// The frame around the window as the window system now reports it, settled
// or not (settledFrame tells): on X, the widths that the window manager
// publishes (_NET_FRAME_EXTENTS) where it publishes them (ways), and those of
// the frame window that holds the client where it publishes none (i3, no
// window manager) or has not yet published them for the window; elsewhere,
// Qt's frame margins. None for a window that is not on the screen yet.
QMargins reportedFrame(const QWidget* window, const ManagerWays& ways);

// The client's rectangle on the screen as the window system now holds it; on
// a window system other than X, Qt's record. None for a window that is not on
// the screen yet.
std::optional<QRect> reportedClient(const QWidget* window);

// What the X server reports of the running window manager (ManagerReport);
// nothing where the window system is not X.
ManagerReport managerReport(const QWidget* window);

// Asks the window system to give the window's client that rectangle,
// whatever Qt believes of the window meanwhile. Its position is sent as the
// frame's corner, the frame taken to be frame, where the Sending asks for the
// corner and the window's gravity (WM_NORMAL_HINTS) is not static, since a
// window manager then places the frame's corner; otherwise as the client's. The request's number; none where the window
// system is not X, where the caller asks Qt instead.
std::optional<RequestNumber> requestClient(const QWidget* window, const Sending& sending, const QMargins& frame);

// Publishes the window's size hints (on X, WM_NORMAL_HINTS) again as they
// are, so that a window manager reads them anew. fluxbox stops listening to a
// window's properties while it takes the window and maps it, and keeps the
// gravity it read before for good where the window changed it meanwhile (as
// Qt does as it places a window by its frame or by its client): it then takes
// every request by the other gravity, one frame corner off. Nothing where the
// window system is not X or the window publishes none.
void publishSizeHintsAgain(const QWidget* window);

// What the window system tells of one window, heard once its events in hand
// are handled: framePublished whenever the window manager publishes a frame
// for it (on X, a change of _NET_FRAME_EXTENTS); configured whenever it
// reports the window's place or size (a ConfigureNotify).
struct WindowSystemNews {
    std::function<void()> framePublished;
    std::function<void(ReportStamp)> configured;
};

// Passes the window system's news of the window on for as long as the
// returned object lives; null where the window system is not X.
std::unique_ptr<QObject> onWindowSystemNews(const QWidget* window, WindowSystemNews news);
