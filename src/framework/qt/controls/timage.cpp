#include "framework/qt/controls/timage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "framework/graphics/exception.h"
#include "framework/graphics/stretch.h"
#include "framework/qt/builtin/image_view.h"
#include "framework/qt/builtin/resource_bitmap.h"
#include "framework/qt/controls/event_handler.h"
#include "framework/qt/desktop/accessibility.h"
#include "framework/qt/desktop/window_shape.h"

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    accessibility::describe<TImage>(accessibility::Kind::graphic);
    picture_.OnChange = [this] {
        if (picture_.Graphic() != wholeOf_)
            wholeSize_ = QSize();
        update();
    };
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
    if (stretch)
        picture_.Sampling = [this](int32_t width, int32_t height) { return stretchSampling(width, height); };
    else
        picture_.Sampling = nullptr;
    update();
}

void TImage::SetAccessibleName(const std::string& name)
{
    setAccessibleName(QString::fromStdString(name));
}

void TImage::setDecoration(bool decoration)
{
    decoration_ = decoration;
    accessibility::leaveOut(this, decoration);
}

QSize TImage::deviceSize() const
{
    const qreal scale = devicePixelRatioF();
    return QSize(qRound(width() * scale), qRound(height() * scale));
}

bmp::Sampling TImage::stretchSampling(int32_t width, int32_t height) const
{
    const QSize shown = deviceSize();
    return stretch::sampling(width, height, shown.width(), shown.height());
}

void TImage::setPictureResource(const QString& resource)
{
    resource_ = resource;
    const QByteArray bytes = resourceBytes(resource);
    if (bytes.isEmpty())
        return;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    try {
        if (!center_ || stretch_) {
            picture_.Bitmap().LoadFromMemory(data, size);
            return;
        }
        // The header alone first, for the picture's size; then only the part
        // that the control shows, placed as paintEvent centres it.
        QSize whole;
        TBitmap header;
        header.LoadFromMemory(data, size, bmp::SamplingFor([&whole](int32_t width, int32_t height) {
                                  whole = QSize(width, height);
                                  return bmp::Sampling{};
                              }));
        const QPoint at = centredAt(whole);
        picture_.Bitmap().LoadFromMemory(data, size, Rect(-at.x(), -at.y(), width() - at.x(), height() - at.y()));
        wholeSize_ = whole;
        wholeOf_ = picture_.Graphic();
    } catch (const Exception&) {
        // A broken built-in picture shows nothing.
    }
}

void TImage::paintEvent(QPaintEvent* event)
{
    const TBitmap* bitmap = picture_.Graphic();
    if (!bitmap || bitmap->Empty())
        return;
    const bmp::Pixmap& pixels = bitmap->Pixels();
    QImage image = imageView(pixels);
    // Sampled at load to the size shown: one held pixel per device pixel.
    if (stretch_ && image.size() == deviceSize())
        image.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    // Whole-number device scales then repeat pixels instead of blurring them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPoint origin(bitmap->Origin().x, bitmap->Origin().y);
    // Within a window's shape (the background), the region is many rows.
    paintInBands(painter, event->region(), [&] { draw(painter, image, origin); });
}

void TImage::draw(QPainter& painter, const QImage& image, QPoint origin) const
{
    if (stretch_ && image.size() == deviceSize())
        painter.drawImage(QPoint(0, 0), image);
    else if (stretch_)
        painter.drawImage(rect(), image);
    else if (center_)
        painter.drawImage(centredAt(wholeSize_.isValid() ? wholeSize_ : image.size()) + origin, image);
    else
        painter.drawImage(origin, image);
}

QPoint TImage::centredAt(QSize picture) const
{
    // Integer division truncates toward zero, so an oversized picture is
    // clipped evenly on both sides.
    return QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2);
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
        runHandler([this] { emit OnClick(this); });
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
