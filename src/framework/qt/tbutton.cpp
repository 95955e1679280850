/*
 * Turns Qt's clicks into OnClick, raised inside RunHandler so that a handler's standard exception
 * ends in the error box. Either font setter stores its value and rebuilds the font from both.
 */
#include "tbutton.h"

#include <QKeyEvent>

#include "handler_boundary.h"
#include "vclfont.h"

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { RunHandler([this] { emit OnClick(this); }); });
}

void TButton::setFontName(const QString& name)
{
    fontName_ = name;
    updateFont();
}

void TButton::setFontHeight(int height)
{
    fontHeight_ = height;
    updateFont();
}

void TButton::updateFont()
{
    setFont(DesignedFont(font(), fontName_, fontHeight_));
}

QColor TButton::FontColor() const
{
    return palette().color(QPalette::ButtonText);
}

void TButton::setFontColor(const QColor& color)
{
    QPalette colours = palette();
    // The disabled group is left out, so a disabled button keeps the palette's own text colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText, color);
    setPalette(colours);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // A push button outside a dialog leaves Enter alone; here it clicks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        // Takes the same path as a mouse click. Auto-repeats are excluded above, so holding Enter
        // clicks once.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
