#pragma once
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <memory>
#include <optional>

#include "framework/qt/desktop/manager_ways.h"
#include "framework/qt/desktop/placement_ledger.h"

class QWidget;

// The primary monitor's rectangle on the desktop, the screen that the
// program's windows are centred on wherever it lies, so that all of a game's
// windows open on one monitor; empty when there is none.
QRect centringScreen();

// Places one top-level window on the screen, showing after showing:
// - its first showing centred by its outer rectangle, frame included, where
//   it is centred; where it was placed otherwise;
// - a later showing where it was left, however it was moved meanwhile, unless
//   the monitors have since taken some of that place away: then where its
//   first showing would put it now;
// - whenever a change of the monitors leaves less of it on them while it
//   shows (the monitor it is on unplugged, the screen shrunk), where its
//   first showing would put it now;
// - while its first showing lasts, centred again whenever the frame that the
//   window manager puts around it settles on other widths, or the window
//   takes another size that is not the user's (a message box takes its own
//   only as it shows); a move changes neither, and stands;
// - designed by its outer size, the client fitted to what the frame leaves
//   of it whenever the frame changes.
// It is the one reader of the frame, and the one place where the window
// system's device pixels meet the logical pixels that the window is placed in.
// What it asks of a window on the screen it computes from what the window
// system holds of it, read afresh, not from what Qt last heard, and it judges
// a report of the window's place by whether it answers a request of its own
// (PlacementLedger): one that puts the window elsewhere than asked is answered
// with the request again; any other move is the user's, or another client's,
// and stands. What it does differently for a window manager is read once a
// showing (ManagerWays).
class Placement : public QObject {
public:
    enum FirstShowing { asPlaced, centred };

    explicit Placement(QWidget* window, FirstShowing first = asPlaced);
    ~Placement() override;

    void setFirstShowing(FirstShowing first) { first_ = first; }

    // Whether the program chooses the window's size (a dialog laid out by its
    // contents): its size is then kept within the work area, frame included,
    // as far as its least size allows; a size that the window fixes is fixed
    // at the bounded size. The work area is the primary monitor's, what
    // panels and docks leave of it.
    void setSizeBoundedByWorkArea(bool bounded) { boundedByWorkArea_ = bounded; }

    // The size of the whole window, frame included, when it is designed by it;
    // invalid: the client's size stands.
    void setOuterSize(const QSize& outer);
    QSize outerSize() const { return outerSize_; }

    // Places the window as it is about to become visible. The owner calls it
    // before it shows the window: placed before its window exists, a window is
    // placed by its frame's corner.
    void showing();

    // Takes note of where the window is as it is about to be hidden, which is
    // where a later showing brings it back. The owner calls it before it
    // hides the window.
    void hiding();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();
    void ask(const QRect& client);
    void send(const Sending& sending);
    void configured(ReportStamp stamp);
    void answerOverdue();
    void follow(const PlacementLedger::Verdict& verdict);
    void returnWhereLeft();
    void settle();
    bool fitToOuterSize(const QMargins& frame);
    bool centredByAnother(const QMargins& frame) const;
    QMargins frame() const;
    bool frameless() const;
    const ManagerWays& ways() const;

    // What window managers and the window system do that placement handles.
    bool frameBuiltInSteps(const QMargins& frame) const;
    bool sizeReportedLate() const;
    bool sizedByTheProgram() const;
    void keepFramelessWhereAsked();
    void keepShownAgainWhereLeft();
    void publishNoBaseSize();
    void hearTheWindowSystem();
    void hidden();

    // Monitors that come and go, and screens smaller than the window.
    void watchMonitors();
    void monitorsChanged(const QList<QRect>& before, const QList<QRect>& now);
    void replaceLostPlace();
    void keepWithinWorkArea();

    // The window's, for its whole life.
    QWidget* window_;
    FirstShowing first_;
    QSize outerSize_;
    // The frame that the client was last fitted to the outer size by.
    QMargins fittedFrame_;
    // Where the window was placed as it was first shown, logical pixels.
    QPoint designedPlace_;
    // The window's outer rectangle where it was left, logical pixels, and the
    // monitors as they were then.
    QRect leftOuter_;
    QList<QRect> monitorsWhenLeft_;
    bool boundedByWorkArea_ = false;
    bool bounding_ = false;
    // The size the program last gave the window, by which it is centred.
    QSize intended_;
    bool shownBefore_ = false;
    // Where the window was last hidden: its frame's corner, logical pixels,
    // and its client's, device pixels.
    QPoint lastFrame_;
    QPoint lastClient_;
    // The requests and their answers: the one awaited, and what the
    // manager's answers have taught, which holds showing after showing.
    PlacementLedger ledger_;

    // The present showing's, from showing() or the window's Show until Hide.
    enum class Hold { none, firstPlace, lastPlace };
    // Whether the first showing is centred again as its frame or size change.
    bool watching_ = false;
    // What is done once as the window is first painted.
    Hold hold_ = Hold::none;
    QPoint firstPlace_;
    // The frame and the size that the window was last centred by.
    QMargins centredBy_;
    QSize centredSize_;
    // Whether placing is under way, which sends events of its own.
    bool placing_ = false;
    // Read as the showing first needs them, which can be before its Show.
    mutable std::optional<ManagerWays> ways_;
    std::unique_ptr<QObject> news_;
    std::unique_ptr<QObject> monitorWatch_;
    // Runs while an answer is awaited (PlacementLedger::kAnswerAwaited).
    QTimer answerDeadline_;
};
