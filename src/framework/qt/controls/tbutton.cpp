/*
 * Passes Qt's clicked signal on as OnClick through runHandler, so a mouse click, the space bar and
 * the Enter handling below all reach the same handler.
 */
#include "framework/qt/controls/tbutton.h"

#include <QKeyEvent>

#include "framework/qt/controls/event_handler.h"

TButton::TButton(QWidget* parent) : QPushButton(parent), DesignedFont(this)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { runHandler([this] { emit OnClick(this); }); });
}

QColor TButton::FontColor() const
{
    return palette().color(QPalette::ButtonText);
}

void TButton::setFontColor(const QColor& color)
{
    QPalette colours = palette();
    // The Disabled group is left as it was, so a disabled button does not take on this colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText, color);
    setPalette(colours);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // A push button outside a dialog leaves Enter alone; here it clicks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    // Auto-repeats of a held Enter also go this way.
    QPushButton::keyPressEvent(event);
}
