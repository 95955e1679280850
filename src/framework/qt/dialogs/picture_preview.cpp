#include "framework/qt/dialogs/picture_preview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>
#include <exception>
#include <mutex>

#include "framework/graphics/exception.h"
#include "framework/graphics/stretch.h"
#include "framework/graphics/tbitmap.h"
#include "framework/qt/builtin/image_view.h"

namespace {

constexpr int kPreviewSide = 200;

// The pane's words are the dialog's, in the language of the rest of it: Qt's
// own translations, which hold no words of a picture preview of their own.
// With no picture the pane says "(None)" with the word of the print dialog's
// empty choice; a picture's size in pixels is its two numbers, which need no
// word in any language.
QString noPicture()
{
    return QStringLiteral("(%1)").arg(QCoreApplication::translate("QCupsJobWidget", "None"));
}

QString pictureSize(QSize whole)
{
    return QStringLiteral("%1 × %2").arg(whole.width()).arg(whole.height());
}

// The one worker thread of all previews: a new request drops the ones still
// waiting, so at most one decode runs that nobody will see.
QThreadPool& previewPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return *pool;
}

// A picture of width x height fitted into side x side, keeping its
// proportions; smaller pictures keep their size.
QSize fitted(int32_t width, int32_t height, int side)
{
    const QSize whole(width, height);
    if (width <= side && height <= side)
        return whole;
    return whole.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

struct Decoded {
    QImage image;
    QSize whole;
};

// Runs on the worker thread: the file sampled to fit into side x side device
// pixels, or a null image when it is no readable bitmap.
Decoded decodeFitted(const std::string& path, int side)
{
    Decoded decoded;
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(path, bmp::SamplingFor([&decoded, side](int32_t width, int32_t height) {
                                decoded.whole = QSize(width, height);
                                const QSize shown = fitted(width, height, side);
                                return stretch::sampling(width, height, shown.width(), shown.height());
                            }));
    } catch (const Exception&) {
        return {};
    } catch (const std::exception&) {
        return {};
    }
    decoded.image = imageView(bitmap.Pixels()).copy();
    if (decoded.image.isNull())
        decoded.whole = QSize();
    return decoded;
}

}  // namespace

// Where a finished decode is delivered: the preview while it lives.
struct PicturePreview::Mailbox {
    std::mutex lock;
    PicturePreview* preview = nullptr;
};

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent), picture_(new QLabel(this)), size_(new QLabel(this)), mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->preview = this;
    // The pane asks for the same room whatever it shows, a picture, a text or
    // nothing, so that the dialog around it never moves: the picture's square
    // inside its frame, and one line for its size.
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setObjectName(QStringLiteral("picture"));
    const int framed = kPreviewSide + 2 * picture_->frameWidth();
    picture_->setFixedWidth(framed);
    picture_->setMinimumHeight(framed);
    picture_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    size_->setObjectName(QStringLiteral("pictureSize"));
    size_->setAlignment(Qt::AlignCenter);
    size_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    size_->setFixedHeight(size_->fontMetrics().height());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_, 1);
    layout->addWidget(size_);
    showNothing();
}

PicturePreview::~PicturePreview()
{
    // A decode still running finds no one to deliver to.
    std::lock_guard<std::mutex> hold(mailbox_->lock);
    mailbox_->preview = nullptr;
}

void PicturePreview::showFile(const QString& path)
{
    // The name field and the list both announce the same file.
    if (path == requested_)
        return;
    requested_ = path;
    const quint64 request = ++latest_;
    QThreadPool& pool = previewPool();
    pool.clear();
    showNothing();
    if (!QFileInfo(path).isFile()) {
        answered_ = path;
        emit answered();
        return;
    }
    const qreal scale = devicePixelRatioF();
    const int side = qRound(kPreviewSide * scale);
    pool.start([mailbox = mailbox_, file = path.toStdString(), side, scale, request] {
        Decoded decoded = decodeFitted(file, side);
        decoded.image.setDevicePixelRatio(scale);
        std::lock_guard<std::mutex> hold(mailbox->lock);
        if (PicturePreview* preview = mailbox->preview)
            QMetaObject::invokeMethod(
                preview, [preview, request, decoded] { preview->present(request, decoded.image, decoded.whole); },
                Qt::QueuedConnection);
    });
}

void PicturePreview::present(quint64 request, const QImage& image, QSize whole)
{
    if (request != latest_)
        return;
    if (image.isNull()) {
        showNothing();
    } else {
        picture_->setText(QString());
        picture_->setPixmap(QPixmap::fromImage(image));
        size_->setText(pictureSize(whole));
        showing_ = true;
    }
    answered_ = requested_;
    emit answered();
}

void PicturePreview::showNothing()
{
    showing_ = false;
    picture_->setPixmap(QPixmap());
    picture_->setText(noPicture());
    size_->setText(QString());
}
