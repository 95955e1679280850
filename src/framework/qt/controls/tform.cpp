#include "tform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include "accessibility.h"
#include "activation.h"
#include "app_title.h"
#include "centring.h"
#include "error_box.h"
#include "outer_size.h"
#include "tbutton.h"
#include "window_frame.h"

namespace {

struct MainFormRecord {
    QPointer<TForm> form;
    std::function<void()> closed;
};

MainFormRecord& mainForm()
{
    static MainFormRecord record;
    return record;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent), DesignedFont(this)
{
    accessibility::Install();
    // A form is laid out as designed, left to right, even where the user's
    // language runs right to left, as Qt's own dialogs then do.
    setLayoutDirection(Qt::LeftToRight);
    activation::Follow(this, [this] { DoActivate(); });
}

void TForm::SetMainForm(TForm* form, std::function<void()> closed)
{
    const QPointer<TForm> previous = mainForm().form;
    mainForm() = {form, std::move(closed)};
    if (previous)
        previous->updateWindowName();
    if (form)
        form->updateWindowName();
}

TForm* TForm::MainForm()
{
    return mainForm().form.data();
}

void TForm::setCaption(const QString& caption)
{
    caption_ = caption;
    updateWindowName();
}

void TForm::updateWindowName()
{
    const QString title = this == MainForm() ? ProvidedTitle() : QString();
    setWindowTitle(title.isEmpty() ? caption_ : title);
}

void TForm::Show()
{
    setVisible(true);
    raise();
    activation::Activate(this);
}

void TForm::Hide()
{
    setVisible(false);
}

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Placed before its window exists, a form is placed by its frame, as
        // centring on the first showing needs.
        if (!shownBefore_)
            placeForFirstShowing();
        else
            returnToLastPlace();
        belongToMainForm();
    } else if (!visible && isVisible()) {
        lastPlace_ = pos();
    }
    const bool heldFocus = activation::Current() == this;
    if (!visible) {
        firstShowing_ = false;
        returning_ = false;
        holdingFirstPlace_ = false;
    }
    QWidget::setVisible(visible);
    if (!visible && heldFocus && this != MainForm())
        activation::Activate(MainForm());
}

void TForm::Close()
{
    close();
}

// A form other than the main one is shown as a window of the main form, so
// the window system keeps it with the main window and taskbars leave it out.
// Only a dialog's window gets that link on X (WM_TRANSIENT_FOR).
void TForm::belongToMainForm()
{
    TForm* main = MainForm();
    if (!main || main == this || !main->windowHandle())
        return;
    if (windowType() != Qt::Dialog)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    create();
    windowHandle()->setTransientParent(main->windowHandle());
}

void TForm::placeForFirstShowing()
{
    shownBefore_ = true;
    firstShowing_ = true;
    if (borderStyle_ == bsNone)
        setFixedSize(size());
    centre();
    holdingFirstPlace_ = borderStyle_ == bsNone;
    firstPlace_ = pos();
}

// A frameless form has no frame for a window manager to place, yet some
// managers (i3, which floats it) place it as if it had theirs, one border and
// title bar off where it was asked to go. Once it is on the screen, as it is
// first painted, it is moved back there once, which such a manager then takes.
void TForm::holdFirstPlace()
{
    if (!holdingFirstPlace_)
        return;
    holdingFirstPlace_ = false;
    // Asked of the window system, which may know of the manager's placing
    // before the form does.
    if (windowHandle() && windowHandle()->position() != firstPlace_)
        windowHandle()->setPosition(firstPlace_);
}

void TForm::centre()
{
    if (position_ == poScreenCenter)
        CentreOnScreen(this);
}

// A form shown again is moved back to where its frame was when it was hidden.
// Left to itself, Qt maps the window again by where it believes the client
// was, and under some window managers (mutter, i3) it came back one title bar
// off on every showing.
void TForm::returnToLastPlace()
{
    move(lastPlace_);
    returning_ = true;
}

// Some window managers (i3) frame a window shown again where its client was
// all the same. Once it is framed, as it is first painted, the window is moved
// back once more, and that move holds; any later move is the user's, or
// another client's, and stands. The move goes to the window system whatever
// the form believes of its position, as the client's own position, which is
// what such managers read: the manager's placing may still be on its way.
void TForm::holdLastPlace()
{
    if (!returning_)
        return;
    returning_ = false;
    const QMargins frame = WindowFrame(this);
    if (!frame.isNull())
        windowHandle()->setPosition(lastPlace_ + QPoint(frame.left(), frame.top()));
}

void TForm::setOuterSize(const QSize& size)
{
    outerSize_ = size;
    fittedFrame_ = QMargins();
    if (size.isValid())
        resize(size);
}

// The window manager frames a window only once it is mapped; the client area
// then shrinks to keep the outer size, unless that would cut its controls
// off, and a form still on its first showing is centred again by its framed
// size. While a form shown again is not yet framed, it keeps the size of its
// last frame: resizing it then would also move it to wherever Qt believes it
// is while the window manager takes it back, and it would not come back where
// it was.
void TForm::fitToOuterSize()
{
    if (!outerSize_.isValid() || !windowHandle())
        return;
    const QMargins frame = WindowFrame(this);
    if (frame == fittedFrame_ || (frame.isNull() && !fittedFrame_.isNull()))
        return;
    fittedFrame_ = frame;
    resize(ClientForOuterSize(outerSize_, frame, controlsExtent()));
    if (firstShowing_)
        centre();
}

// The room the controls take as designed: from the client's origin to the
// right and bottom edges of the farthest ones.
QSize TForm::controlsExtent() const
{
    const QRect controls = childrenRect();
    return controls.isValid() ? QSize(controls.right() + 1, controls.bottom() + 1) : QSize();
}

void TForm::setBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    setWindowFlag(Qt::FramelessWindowHint, style == bsNone);
}

QColor TForm::Color() const
{
    return palette().color(QPalette::Window);
}

void TForm::setColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm::DoCreate()
{
    RunHandler([this] { emit OnCreate(this); });
}

void TForm::DoActivate()
{
    RunHandler([this] { emit OnActivate(this); });
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        activation::FocusEntered(this);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        fitToOuterSize();
        break;
    case QEvent::Paint:
        holdFirstPlace();
        holdLastPlace();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (this == MainForm()) {
        event->accept();
        if (mainForm().closed)
            mainForm().closed();
        return;
    }
    event->ignore();
    Hide();
}

// Esc clicks the form's cancel button, unless Shift, Ctrl or Alt is held.
void TForm::keyPressEvent(QKeyEvent* event)
{
    const auto held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Escape && held == Qt::NoModifier) {
        for (TButton* button : findChildren<TButton*>()) {
            if (button->Cancel() && button->isVisible() && button->isEnabled()) {
                event->accept();
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
