#include "framework/qt/controls/tform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include "framework/qt/controls/event_handler.h"
#include "framework/qt/controls/tbutton.h"
#include "framework/qt/desktop/accessibility.h"
#include "framework/qt/desktop/activation.h"
#include "framework/qt/desktop/app_title.h"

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
    accessibility::describe<TForm>(accessibility::Kind::window);
    // A form is laid out as designed, left to right, even where the user's
    // language runs right to left, as Qt's own dialogs then do.
    setLayoutDirection(Qt::LeftToRight);
    activation::follow(this, [this] { DoActivate(); });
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
    const QString title = this == MainForm() ? providedTitle() : QString();
    setWindowTitle(title.isEmpty() ? caption_ : title);
}

void TForm::Show()
{
    setVisible(true);
    raise();
    activation::activate(this);
}

void TForm::Hide()
{
    setVisible(false);
}

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // A form without a border has no edge to resize it by.
        if (borderStyle_ == bsNone)
            setFixedSize(size());
        placement_.showing();
        belongToMainForm();
    } else if (!visible && isVisible()) {
        placement_.hiding();
    }
    const bool heldFocus = activation::current() == this;
    QWidget::setVisible(visible);
    if (!visible && heldFocus && this != MainForm())
        activation::activate(MainForm());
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

void TForm::setPosition(TPosition position)
{
    position_ = position;
    placement_.setFirstShowing(position == poScreenCenter ? Placement::centred : Placement::asPlaced);
}

void TForm::setOuterSize(const QSize& size)
{
    placement_.setOuterSize(size);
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
    runHandler([this] { emit OnCreate(this); });
}

void TForm::DoActivate()
{
    runHandler([this] { emit OnActivate(this); });
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activation::focusEntered(this);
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
