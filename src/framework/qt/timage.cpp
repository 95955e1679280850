#include "timage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "handler_boundary.h"
#include "resource_bitmap.h"

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    picture_.OnChange = [this] { update(); };
}

TCanvas& TImage::Canvas()
{
    if (!picture_.HasGraphic())
        picture_.Bitmap().SetSize(width(), height());
    return picture_.Bitmap().Canvas();
}

void TImage::setCenter(bool center)
{
    center_ = center;
    update();
}

void TImage::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TImage::setPictureResource(const QString& resource)
{
    resource_ = resource;
    Pixmap pixels = LoadResourceBitmap(resource);
    if (!pixels.empty())
        picture_.Bitmap().Assign(std::move(pixels));
}

void TImage::paintEvent(QPaintEvent*)
{
    const TBitmap* bitmap = picture_.Graphic();
    if (!bitmap || bitmap->Empty())
        return;
    const Pixmap& pixels = bitmap->Pixels();
    const QImage image = ImageView(pixels);
    QPainter painter(this);
    // Whole-number device scales then repeat pixels instead of blurring them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (stretch_) {
        painter.drawImage(rect(), image);
    } else if (center_) {
        // Integer division truncates toward zero, so an oversized picture is
        // clipped evenly on both sides.
        painter.drawImage(QPoint((width() - pixels.width) / 2, (height() - pixels.height) / 2), image);
    } else {
        painter.drawImage(QPoint(0, 0), image);
    }
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    // The press grabs the mouse for this control until the release. Other
    // buttons pressed meanwhile neither start nor cancel a click.
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        RunHandler([this] { emit OnClick(this); });
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is no click.
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    event->accept();
}

void TImage::changeEvent(QEvent* event)
{
    // A disabled image is passed over: presses reach the control beneath it.
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QWidget::changeEvent(event);
}
