#pragma once
#include <QPoint>
#include <QRect>
#include <chrono>
#include <optional>

// The number of a request to the window system, by which its answers are told
// from news that was on its way before it.
using RequestNumber = unsigned int;

// The stamp of a report of the window system's: the low bits of the number
// of the program's last request that it had handled when it made the report.
struct ReportStamp {
    unsigned short lastHandled = 0;

    // Whether the report was made once the request had been handled, so that
    // it can be the answer to it. The stamp keeps 16 bits of a number that
    // goes on counting, so it is after the request where it is ahead of the
    // request's low bits by less than half their range, across a wrap too.
    bool after(RequestNumber request) const
    {
        return static_cast<unsigned short>(lastHandled - static_cast<unsigned short>(request)) < 0x8000;
    }
};

// A request as it goes to the window system: the client's rectangle, device
// pixels, and whether its position may go as the frame's corner (where the
// window's gravity has the manager place the frame) or goes as the client's
// own whatever the gravity.
struct Sending {
    QRect client;
    bool byFrameCorner = true;

    bool operator==(const Sending&) const = default;
};

// A report of the window's place or size (on X, a ConfigureNotify): its stamp,
// and the client's rectangle that the window system holds as the report is
// read, none where the window is no longer on the screen.
struct WindowReport {
    ReportStamp stamp;
    std::optional<QRect> client;
};

// The program's requests for one window's place and the window system's
// reports of it, as a ledger: it tells which report answers a request, and
// what is done then. It meets no window system itself: its caller sends what
// it says and reads the reports.
//
// - A report that answers no request of the program's (none is awaited, or it
//   was made before the awaited one was handled) is a move that stands, the
//   user's or another client's, or old news.
// - An answer that puts the window where it was asked ends the wait. One that
//   puts it elsewhere answers a request that was sent with the window where
//   it no longer was (Qt sends its own with what it last heard), is a step of
//   the window manager's on its way to the answer, was taken by another
//   gravity than it was sent by, or comes from a manager that places windows
//   its own way; the request is asked again, and the verdict says how far the
//   answer missed it, by which the caller tells a gravity's miss.
// - An answer that misses the same way again is asked again as before, never
//   moved by the miss: a miss repeated can be a step on the way reported
//   twice (the file dialog's first place while it grows), and a request
//   moved by it then puts the window off by as much. Where a manager took
//   the request by the other gravity (fluxbox, holding the one it read before
//   the window changed it), the caller has it read the gravity again.
// - A request that has no answer by kAnswerAwaited is judged by where the
//   window then is, as if that were the answer: a manager that leaves a
//   window where it is can say nothing (i3 never answers a request that
//   changes nothing, and fluxbox leaves one unanswered at times). So every
//   wait ends, and a move of the user's that comes once it has ended stands.
// - Nothing is sent to put a window where it already is, since there may be
//   no answer to it.
class PlacementLedger {
public:
    // How often one request is asked again when its answers put the window
    // elsewhere, before the window is left where the window manager keeps
    // it. The longest runs recorded asked twice again (fluxbox's chooser
    // before it took its size, its LOAD dialog's steps as it grew, and its
    // gravity's miss twice before it read the hints again). A step on the
    // way, Qt's own request answered late and a gravity's miss would take
    // three; six leaves room beyond that and still lets a manager that keeps
    // the window its own way have the last word within seconds.
    static constexpr int kAskedAgainAtMost = 6;
    // How long an answer is awaited before the window's place is taken for
    // the answer: longer than a loaded machine makes a manager take over an
    // answer, short enough that a user seldom moves a window within it. A move
    // of the user's or another client's within it, after a request that went
    // unanswered, is the one move that is taken back.
    static constexpr std::chrono::milliseconds kAnswerAwaited{3000};

    enum class Next {
        // The report answers nothing of the program's; the move stands.
        stand,
        // The answer is still awaited.
        wait,
        // The request is to be sent again, as again says.
        askAgain,
        // The window is where it was asked: the wait is over.
        done,
        // The window is left where it is: it left the screen, or it was
        // asked for too often.
        stop,
    };
    struct Verdict {
        bool answers = false;
        Next next = Next::stand;
        std::optional<Sending> again;
        // Where a request is asked again: how far the client's position that
        // it asked for lies from where the answer put the client.
        QPoint missed;

        bool operator==(const Verdict&) const = default;
    };

    // Whether the running window manager takes a request's position as the
    // client's whatever the window's gravity (i3); read as the window is
    // shown.
    void setSendsClientPosition(bool client) { sendsClientPosition_ = client; }

    // What to send for the client's rectangle wanted, with the window's client
    // now where the window system holds it; none where nothing is to be sent:
    // that is awaited already, or the window is there already (and a wait for
    // another rectangle ends). A request for another rectangle supersedes the
    // one awaited.
    std::optional<Sending> ask(const QRect& wanted, const std::optional<QRect>& now);
    // The last Sending that ask or a verdict gave went out as that request.
    void sent(RequestNumber number);

    Verdict reported(const WindowReport& report);
    // No answer came by kAnswerAwaited since the last request went out; now is
    // where the window is.
    Verdict unanswered(const std::optional<QRect>& now);

    bool awaiting() const { return awaited_ && awaited_->number; }
    // The window was hidden: whatever was awaited is not.
    void showingEnded() { awaited_.reset(); }

private:
    struct Awaited {
        QRect wanted;
        // None until the request has gone out.
        std::optional<RequestNumber> number;
        int askedAgain = 0;
    };

    Sending sendingFor(const QRect& wanted) const;
    Verdict judge(const std::optional<QRect>& client);

    std::optional<Awaited> awaited_;
    bool sendsClientPosition_ = false;
};
