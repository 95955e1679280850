/*
 * Clears the pane first, then decodes and scales the file on the calling thread, so each early
 * return leaves the "(None)" text showing.
 */
#include "picture_preview.h"

#include <QFileInfo>
#include <QPixmap>

#include "exception.h"
#include "resource_bitmap.h"
#include "tbitmap.h"

namespace {
constexpr int kPreviewSide = 200;
}

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent)
{
    setMinimumSize(kPreviewSide, kPreviewSide);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setText(tr("(None)"));
}

void PicturePreview::showFile(const QString& path)
{
    showing_ = false;
    setPixmap(QPixmap());
    setText(tr("(None)"));
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(path.toStdString());
    } catch (const Exception&) {
        return;
    }
    const QImage image = ImageView(bitmap.Pixels());
    if (image.isNull())
        return;
    // Bounding by the picture's own size keeps small pictures unenlarged: 800 x 400 is bounded to
    // 200 x 200 and scaled to 200 x 100, while 50 x 40 stays as it is.
    const QSize fit = image.size().boundedTo(QSize(kPreviewSide, kPreviewSide));
    setPixmap(QPixmap::fromImage(image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    showing_ = true;
    setToolTip(QStringLiteral("%1 x %2").arg(bitmap.Width()).arg(bitmap.Height()));
}
