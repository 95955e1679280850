#include "framework/qt/controls/tbevel.h"

#include <QMouseEvent>
#include <QPainter>

#include "framework/qt/controls/syscolors.h"
#include "framework/qt/desktop/accessibility.h"

// A frame line tells a screen reader nothing: it is left out.
TBevel::TBevel(QWidget* parent) : QWidget(parent)
{
    accessibility::leaveOut(this);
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
