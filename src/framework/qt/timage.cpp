#include "timage.h"

#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "bmp_reader.h"
#include "handler_boundary.h"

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
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    bmp::Result decoded = bmp::decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    if (decoded.status == bmp::Status::ok)
        picture_.Bitmap().Assign(std::move(decoded.pixels));
}

void TImage::paintEvent(QPaintEvent*)
{
    const TBitmap* bitmap = picture_.Graphic();
    if (!bitmap || bitmap->Empty())
        return;
    const Pixmap& pixels = bitmap->Pixels();
    const QImage image(reinterpret_cast<const uchar*>(pixels.data.get()), pixels.width, pixels.height,
                       qsizetype(pixels.width) * 4, QImage::Format_RGB32);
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
    // The press grabs the mouse for this control until the release.
    pressed_ = event->button() == Qt::LeftButton;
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
