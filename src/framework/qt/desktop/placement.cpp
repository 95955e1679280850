#include "framework/qt/desktop/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "framework/qt/desktop/monitors.h"
#include "framework/qt/desktop/placement_rules.h"
#include "framework/qt/desktop/window_frame.h"

QRect centringScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

namespace {

// The primary monitor's scale, which the program's windows are placed by.
PixelScale centringScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? PixelScale{screen->geometry().topLeft(), screen->devicePixelRatio()} : PixelScale{};
}

}  // namespace

Placement::Placement(QWidget* window, FirstShowing first) : window_(window), first_(first)
{
    window_->installEventFilter(this);
    answerDeadline_.setSingleShot(true);
    answerDeadline_.setInterval(PlacementLedger::kAnswerAwaited);
    connect(&answerDeadline_, &QTimer::timeout, this, [this] { answerOverdue(); });
}

Placement::~Placement()
{
    window_->removeEventFilter(this);
}

void Placement::setOuterSize(const QSize& outer)
{
    outerSize_ = outer;
    fittedFrame_ = QMargins();
    if (outer.isValid()) {
        window_->resize(outer);
        intended_ = window_->size();
    }
}

void Placement::showing()
{
    if (!shownBefore_) {
        shownBefore_ = true;
        intended_ = window_->size();
        if (first_ == centred)
            centre();
        watching_ = first_ == centred && !frameless();
        hold_ = frameless() ? Hold::firstPlace : Hold::none;
        firstPlace_ = window_->pos();
        designedPlace_ = firstPlace_;
        return;
    }
    replaceLostPlace();
    returnWhereLeft();
    watching_ = false;
    hold_ = Hold::lastPlace;
}

// Left to itself, Qt maps a window again by where it believes its client was,
// and a window manager that re-maps a window by its frame (mutter) then
// brings it back one title bar off, showing after showing. So the window is
// moved to where its frame was.
void Placement::returnWhereLeft()
{
    window_->move(lastFrame_);
}

// Where the window is, as the window system has it: Qt may not have heard yet
// of the window manager's last placing.
void Placement::hiding()
{
    monitorsWhenLeft_ = monitorRectangles();
    const std::optional<QRect> client = reportedClient(window_);
    if (!client) {
        lastFrame_ = window_->pos();
        lastClient_ = centringScale().toDevice(window_->geometry().topLeft());
    } else {
        const QMargins frame = this->frame();
        lastClient_ = client->topLeft();
        lastFrame_ = centringScale().toLogical(lastClient_ - QPoint(frame.left(), frame.top()));
    }
    leftOuter_ = QRect(lastFrame_, window_->frameGeometry().size());
}

// A window not on the screen yet is placed by its frame's corner: Qt hands the
// position to the window manager as the frame's, which is built around the
// client there. Once it is on the screen, its client is placed.
void Placement::centre()
{
    const QRect area = centringScreen();
    if (area.isEmpty())
        return;
    centredSize_ = intended_.isValid() ? intended_ : window_->size();
    if (!window_->windowHandle() || !window_->testAttribute(Qt::WA_WState_Created)) {
        window_->move(centredIn(area, centringWorkArea(), centredSize_));
        centredBy_ = QMargins();
        return;
    }
    centredBy_ = frame();
    ask(centredClient(centringScale(), area, centringWorkArea(), centredSize_, centredBy_));
}

// Asks for the client's rectangle of device pixels, unless the window is
// there already or that is awaited already.
void Placement::ask(const QRect& client)
{
    ledger_.setSendsClientPosition(ways().takesClientPosition);
    if (const std::optional<Sending> sending = ledger_.ask(client, reportedClient(window_)))
        send(*sending);
}

// Where the window system takes no requests of the program's own, Qt is
// asked, in logical pixels, and no answer is awaited.
void Placement::send(const Sending& sending)
{
    const std::optional<RequestNumber> number = requestClient(window_, sending,
                                                              sending.byFrameCorner ? frame() : QMargins());
    if (!number) {
        const PixelScale scale = centringScale();
        window_->setGeometry(QRect(scale.toLogical(sending.client.topLeft()), scale.toLogical(sending.client.size())));
        return;
    }
    ledger_.sent(*number);
    answerDeadline_.start();
}

// With nothing awaited, a report is a move that stands, and the window is not
// read for it.
void Placement::configured(ReportStamp stamp)
{
    if (ledger_.awaiting())
        follow(ledger_.reported({stamp, reportedClient(window_)}));
}

void Placement::answerOverdue()
{
    follow(ledger_.unanswered(reportedClient(window_)));
}

// A request taken by the other gravity is asked again with the size hints
// published again, so that the window manager reads the gravity it is sent by.
void Placement::follow(const PlacementLedger::Verdict& verdict)
{
    if (verdict.next == PlacementLedger::Next::askAgain && verdict.again) {
        if (takenByTheOtherGravity(verdict.missed, frame()))
            publishSizeHintsAgain(window_);
        send(*verdict.again);
    }
    if (!ledger_.awaiting())
        answerDeadline_.stop();
}

// The frame is read once for each look, as the window manager may publish
// another at any moment.
void Placement::settle()
{
    keepWithinWorkArea();
    if (placing_ || !window_->windowHandle() || (!watching_ && !outerSize_.isValid()))
        return;
    // Placing sends events of its own.
    placing_ = true;
    const QMargins frame = this->frame();
    const bool fitted = fitToOuterSize(frame);
    if (watching_ && (fitted || centredByAnother(frame)))
        centre();
    placing_ = false;
}

// The window manager frames a window only once it is mapped; the client then
// shrinks to keep the outer size. While a window shown again is not yet
// framed, it keeps the size of its last frame: resizing it then would also
// move it to wherever Qt believes it is while the window manager takes it
// back, and it would not come back where it was left.
bool Placement::fitToOuterSize(const QMargins& frame)
{
    if (!outerSize_.isValid() || frame == fittedFrame_ || (frame.isNull() && !fittedFrame_.isNull()))
        return false;
    fittedFrame_ = frame;
    const QRect controls = window_->childrenRect();
    // The room the controls take as designed: from the client's origin to the
    // right and bottom edges of the farthest ones.
    const QSize room = controls.isValid() ? QSize(controls.right() + 1, controls.bottom() + 1) : QSize();
    intended_ = clientForOuterSize(centringScale(), outerSize_, frame, room)
                    .expandedTo(window_->minimumSize())
                    .boundedTo(window_->maximumSize());
    // A window being centred gets its place and size in one request.
    if (watching_)
        return true;
    const std::optional<QRect> client = reportedClient(window_);
    if (client)
        ask(QRect(client->topLeft(), centringScale().toDevice(intended_)));
    else
        window_->resize(intended_);
    return true;
}

// A move of the user's keeps the frame and the size, and stands.
bool Placement::centredByAnother(const QMargins& frame) const
{
    return frameBuiltInSteps(frame) || sizeReportedLate() || sizedByTheProgram();
}

// A window manager can build a frame in steps (i3 reads 0, 0, 4, 20 before
// 2, 18, 2, 2), and the window is centred by each as it comes.
bool Placement::frameBuiltInSteps(const QMargins& frame) const
{
    return !frame.isNull() && frame != centredBy_;
}

// The window system can report for a while the size that a window had before
// it took its own (a message box's 640 x 480 before its layout), and then its
// own. A size the user gave a window that the user can resize stands.
bool Placement::sizeReportedLate() const
{
    return !ledger_.awaiting() && window_->size() != centredSize_ && window_->minimumSize() == window_->maximumSize();
}

// The program can give a window another size while it shows (the file dialog
// widens its list once the folder is listed), and the window is centred by it,
// whatever size the window system reports meanwhile: a window manager can
// still report the size that the window was framed at after the window has
// asked for its new one. Unlike a size from the window system, which may be
// the user's, the program's comes as an event that Qt sends itself.
bool Placement::sizedByTheProgram() const
{
    return intended_ != centredSize_;
}

// A frameless window has no frame for a window manager to place, yet a manager
// that floats it (i3) places it as if it had its own, one border and title bar
// off where it was asked to go. A manager places a window before it shows
// it, so once it is on the screen, as it is first painted, it is moved back
// there once where it is elsewhere, which such a manager then takes. Where it
// is there, nothing is asked and nothing awaited: the next move is the
// user's, or another client's.
void Placement::keepFramelessWhereAsked()
{
    if (hold_ != Hold::firstPlace)
        return;
    hold_ = Hold::none;
    if (const std::optional<QRect> client = reportedClient(window_))
        ask(QRect(centringScale().toDevice(firstPlace_), client->size()));
}

// A window manager can frame a window shown again where its client was (i3),
// which puts the frame one title bar low. Once it is framed, as it is first
// painted, its client is moved back once more to where it was left, and that
// holds; any later move is the user's, or another client's, and stands. The
// move goes to the window system whatever the window believes of its position:
// the manager's placing may still be on its way.
void Placement::keepShownAgainWhereLeft()
{
    if (hold_ != Hold::lastPlace)
        return;
    hold_ = Hold::none;
    const std::optional<QRect> client = reportedClient(window_);
    if (client && !frame().isNull())
        ask(QRect(lastClient_, client->size()));
}

// Qt publishes a window's base size, unset, as -1 x -1 scaled by the factor
// (-2 x -2 at 2) with a resize increment of the factor, and a window manager
// that takes it as it comes (fluxbox) sizes the window 65534 x 65534, which
// the program would then paint. The window is given no base size instead,
// as it is shown and before the window manager reads it.
void Placement::publishNoBaseSize()
{
    if (QWindow* handle = window_->windowHandle())
        handle->setBaseSize(QSize(0, 0));
}

// The frame that a window manager publishes can come after the window's last
// event of its own, and would otherwise go unseen; the window's reports of
// its place and size are judged as answers.
void Placement::hearTheWindowSystem()
{
    if (news_)
        return;
    news_ = onWindowSystemNews(window_, {[this] { settle(); }, [this](ReportStamp stamp) { configured(stamp); }});
}

// Only the program's own hiding ends a showing. A window manager can mark a
// window iconic as it maps it, while its frame is still being drawn (mutter
// 48, whose frames another client of its own draws), and then show it framed;
// Qt hides and shows the widget for that, as the window system's news, as it
// does for a window minimised and restored. The showing goes on meanwhile: the
// window is still centred as its frame comes, and a request still awaits its
// answer.
void Placement::hidden()
{
    monitorWatch_.reset();
    watching_ = false;
    hold_ = Hold::none;
    news_.reset();
    ways_.reset();
    ledger_.showingEnded();
    answerDeadline_.stop();
}

QMargins Placement::frame() const
{
    return settledFrame(reportedFrame(window_, ways()));
}

// Read once the window exists in the window system, whose server tells them.
const ManagerWays& Placement::ways() const
{
    static const ManagerWays unknown;
    if (!ways_) {
        if (!window_->windowHandle())
            return unknown;
        ways_ = waysOf(managerReport(window_));
    }
    return *ways_;
}

bool Placement::frameless() const
{
    return window_->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The monitors are watched while the window shows; a window that is hidden
// meanwhile is judged as it is shown again.
void Placement::watchMonitors()
{
    if (!monitorWatch_)
        monitorWatch_ = onMonitorsChanged(
            [this](const QList<QRect>& before, const QList<QRect>& now) { monitorsChanged(before, now); });
}

// Judged by where Qt last heard the window was, which is where it was as the
// monitors changed: a window manager that moves windows back onto the screen
// does so only once it has heard of the change as well.
void Placement::monitorsChanged(const QList<QRect>& before, const QList<QRect>& now)
{
    if (!window_->isVisible() || !placeLost(window_->frameGeometry(), before, now))
        return;
    if (first_ == centred)
        centre();
    else
        window_->move(designedPlace_);
}

// The window comes back by its frame's corner, its client as far inside it as
// it was.
void Placement::replaceLostPlace()
{
    if (!placeLost(leftOuter_, monitorsWhenLeft_, monitorRectangles()))
        return;
    const PixelScale scale = centringScale();
    const QPoint clientInFrame = lastClient_ - scale.toDevice(lastFrame_);
    lastFrame_ = first_ == centred ? centredIn(centringScreen(), centringWorkArea(), leftOuter_.size())
                                   : designedPlace_;
    lastClient_ = scale.toDevice(lastFrame_) + clientInFrame;
}

// A window laid out by the height that its width needs (a message box's
// wrapped text) takes that height for the bounded width, bounded in turn. A
// window on the screen is asked for its new size where the window system
// has it, as fitToOuterSize does, and one being centred is centred by it in
// the same request; a size that the window fixes goes through Qt, which
// publishes it as the window's least and largest.
void Placement::keepWithinWorkArea()
{
    if (!boundedByWorkArea_ || bounding_)
        return;
    const QRect area = centringWorkArea();
    if (area.isEmpty())
        return;
    const PixelScale scale = centringScale();
    const QMargins frame = this->frame();
    const QSize size = window_->size();
    QSize bounded = boundedClient(scale, size, frame, area.size());
    if (bounded == size)
        return;
    const QLayout* layout = window_->layout();
    if (bounded.width() < size.width() && layout && layout->hasHeightForWidth())
        bounded = boundedClient(scale, QSize(bounded.width(), layout->totalHeightForWidth(bounded.width())), frame,
                                area.size());
    bounding_ = true;
    const std::optional<QRect> client = reportedClient(window_);
    if (window_->minimumSize() == window_->maximumSize()) {
        window_->setFixedSize(bounded);
    } else if (!client) {
        window_->resize(bounded);
    } else {
        intended_ = bounded.expandedTo(window_->minimumSize());
        if (watching_)
            centre();
        else
            ask(QRect(client->topLeft(), scale.toDevice(intended_)));
    }
    bounding_ = false;
}

bool Placement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        watchMonitors();
        publishNoBaseSize();
        hearTheWindowSystem();
        settle();
        break;
    case QEvent::Hide:
        if (!event->spontaneous())
            hidden();
        break;
    case QEvent::Paint:
        keepFramelessWhereAsked();
        keepShownAgainWhereLeft();
        settle();
        break;
    case QEvent::Resize:
        keepWithinWorkArea();
        if (!event->spontaneous())
            intended_ = window_->size();
        settle();
        break;
    case QEvent::Move:
    case QEvent::WindowActivate:
        settle();
        break;
    default:
        break;
    }
    return false;
}
