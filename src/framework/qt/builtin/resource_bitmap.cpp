/*
 * Reads built-in files whole and decodes bitmaps from those bytes in memory.
 */
#include "framework/qt/builtin/resource_bitmap.h"

#include <QFile>

#include "framework/bmp/bmp.h"

QByteArray resourceBytes(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bmp::Pixmap loadResourceBitmap(const QString& resource)
{
    // Held in a local because source gets only a pointer and a length.
    const QByteArray bytes = resourceBytes(resource);
    bmp::MemorySource source(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    bmp::Result decoded = bmp::decode(source, bmp::Whole{});
    if (decoded.status != bmp::Status::ok)
        return {};
    // Without the move, returning a member would copy it.
    return std::move(decoded.pixels);
}
