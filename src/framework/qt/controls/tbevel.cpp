#include "framework/qt/controls/tbevel.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

#include "framework/qt/controls/syscolors.h"
#include "framework/qt/desktop/accessibility.h"

// A frame line tells a screen reader nothing: it is left out.
//
// Qt from 6.8 on finds no widget one pixel thin under the mouse: its hit
// test takes a widget's rectangle to end at the top left corner of its last
// pixel, which leaves such a line no area. The press goes to the control
// below the line, whose presses the line watches for the ones over it.
TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    accessibility::leaveOut(this);
    if (!parent)
        return;
    parent->installEventFilter(this);
    for (QObject* sibling : parent->children())
        if (sibling != this)
            sibling->installEventFilter(this);
}

bool TBevel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        return false;
    }
    if (!coversPress(watched, event))
        return false;
    event->accept();
    return true;
}

bool TBevel::coversPress(QObject* receiver, QEvent* event) const
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* below = qobject_cast<QWidget*>(receiver);
    if (!below || below->parent() != parent() || !isVisible() || testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    // Only a control stacked below this line: the later children of a
    // widget lie over the earlier ones.
    const QObjectList& stack = parent()->children();
    if (stack.indexOf(below) > stack.indexOf(this))
        return false;
    const QPointF at = below->mapToParent(static_cast<QMouseEvent*>(event)->position()) - QPointF(pos());
    return at.x() >= 0 && at.y() >= 0 && at.x() < width() && at.y() < height();
}

void TBevel::setStyle(TBevelStyle style)
{
    style_ = style;
    update();
}

// With W x H pixels: the first colour takes the left column and the top row
// up to W - 2; the second takes the right column and the bottom row from
// x = 1, drawn over the first. So a line one pixel high shows its leftmost
// pixel in the first colour and the rest in the second.
void TBevel::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    const QColor& first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    const QColor& second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    QPainter painter(this);
    painter.fillRect(0, 0, 1, h, first);
    if (w > 1)
        painter.fillRect(0, 0, w - 1, 1, first);
    painter.fillRect(w - 1, 0, 1, h, second);
    if (w > 1)
        painter.fillRect(1, h - 1, w - 1, 1, second);
}

void TBevel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TBevel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TBevel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
