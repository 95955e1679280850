/*
 * Wraps a pixmap's 32-bit pixels, rows packed without padding, in an image that borrows them.
 */
#include "framework/qt/builtin/image_view.h"

QImage imageView(const bmp::Pixmap& pixels)
{
    if (pixels.empty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.data.get()), pixels.width, pixels.height,
                  qsizetype(pixels.width) * 4, QImage::Format_RGB32);
}
