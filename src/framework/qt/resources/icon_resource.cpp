/*
 * Decodes an icon resource and copies each image, its colours and separate alpha plane, into a
 * QImage that becomes one pixmap of the QIcon.
 */
#include "icon_resource.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>

#include "icon_file.h"
#include "resource_bitmap.h"

QIcon loadResourceIcon(const QString& resource)
{
    const QByteArray bytes = resourceBytes(resource);
    QIcon icon;
    for (const ico::Image& image :
         ico::decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))) {
        const int32_t width = image.pixels.width, height = image.pixels.height;
        QImage shown(width, height, QImage::Format_ARGB32);
        for (int32_t y = 0; y < height; ++y) {
            const uint32_t* colours = image.pixels.row(y);
            const uint8_t* alpha = &image.alpha[size_t(y) * size_t(width)];
            auto* out = reinterpret_cast<uint32_t*>(shown.scanLine(y));
            // Alpha goes into the top byte above the colour's low 24 bits: 0x80 with 0x102030
            // gives 0x80102030. Alpha 0 clears the whole pixel to 0.
            for (int32_t x = 0; x < width; ++x)
                out[x] = alpha[x] ? uint32_t(alpha[x]) << 24 | (colours[x] & 0xFFFFFFu) : 0u;
        }
        icon.addPixmap(QPixmap::fromImage(shown));
    }
    return icon;
}
