#pragma once
#include <QByteArray>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// What the window system holds of a top-level window, read afresh, and the
// requests that place it, for Placement, which is their one user. Qt's own
// record of a window's place is what it last heard, which on a busy machine
// can be from before the window manager framed the window; a request that Qt
// computes from it puts the window where it was, not where it is meant to go.
// Everything here is device pixels, as the window system counts them.

// The frame around the window as the window system now reports it, settled
// or not (settledFrame tells): on X, the widths that the window manager
// publishes (_NET_FRAME_EXTENTS), and where it publishes none (i3, no window
// manager), those of the frame window that holds the client; elsewhere, Qt's
// frame margins. None for a window that is not on the screen yet.
QMargins reportedFrame(const QWidget* window);

// The client's rectangle on the screen as the window system now holds it; on
// a window system other than X, Qt's record. None for a window that is not on
// the screen yet.
std::optional<QRect> reportedClient(const QWidget* window);

// The name that the window manager gives itself (on X, the _NET_WM_NAME of
// its _NET_SUPPORTING_WM_CHECK window); empty where none is known.
QByteArray windowManagerName(const QWidget* window);

// The number of a request to the window system, by which its answers are told
// from news that was on its way before it.
using RequestNumber = unsigned int;

// Asks the window system to give the window's client that rectangle, framed
// by frame, whatever Qt believes of the window meanwhile: a window manager
// that places a window by its frame's corner (the window's gravity says
// which) is given that corner. The request's number; none where the window
// system is not X, where the caller asks Qt instead.
std::optional<RequestNumber> requestClient(const QWidget* window, const QRect& client, const QMargins& frame);

// Sends a request that asks nothing, and gives its number: the window system
// handles it after every request sent before it, Qt's mapping of a window
// among them. None where the window system is not X.
std::optional<RequestNumber> requestMark(const QWidget* window);

// The stamp of a report of the window system's: the low bits of the number
// of the program's last request that it had handled when it made the report.
struct ReportStamp {
    unsigned short lastHandled = 0;

    // Whether the report was made once the request had been handled, so that
    // it can be the answer to it.
    bool after(RequestNumber request) const
    {
        return static_cast<unsigned short>(lastHandled - static_cast<unsigned short>(request)) < 0x8000;
    }
};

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
