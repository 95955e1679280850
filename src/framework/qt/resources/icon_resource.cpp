#include "icon_resource.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "bmp.h"
#include "detail/bytes.h"
#include "detail/header.h"
#include "resource_bitmap.h"

namespace {

using bmp::le16;
using bmp::le32;

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

// An icon image is a bitmap without its file header, twice as high as the
// image: the colour rows, then a one-bit mask whose set bits are transparent.
QIcon LoadResourceIcon(const QString& resource)
{
    const QByteArray bytes = ResourceBytes(resource);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    if (size < 22 || le16(data) != 0 || le16(data + 2) != 1 || le16(data + 4) == 0)
        return {};
    const size_t length = le32(data + 6 + 8), offset = le32(data + 6 + 12);
    if (offset > size || length > size - offset || length < 40 || le32(data + offset) != 40)
        return {};
    const uint8_t* dib = data + offset;
    const int32_t width = int32_t(le32(dib + 4)), height = int32_t(le32(dib + 8)) / 2;
    const uint32_t bits = le16(dib + 14), used = le32(dib + 32);
    if (width <= 0 || width > 256 || height <= 0 || height > 256 || bits == 0 || bits > 32)
        return {};
    const size_t tableBytes = bits <= 8 ? size_t(used ? used : (1u << bits)) * 4 : 0;
    const size_t colourBytes = size_t(bmp::rowBytes(width, bits)) * size_t(height);
    const size_t maskRow = size_t(bmp::rowBytes(width, 1));
    if (40 + tableBytes + colourBytes + maskRow * size_t(height) > length)
        return {};

    // The colour rows as a bitmap file of the image's own height.
    std::vector<uint8_t> colours(14 + length);
    colours[0] = 'B';
    colours[1] = 'M';
    put32(&colours[2], uint32_t(colours.size()));
    put32(&colours[10], uint32_t(14 + 40 + tableBytes));
    std::copy(dib, dib + length, colours.begin() + 14);
    put32(&colours[14 + 8], uint32_t(height));
    bmp::MemorySource source(colours.data(), colours.size());
    const bmp::Result decoded = bmp::decode(source, bmp::Whole{});
    if (decoded.status != bmp::Status::ok)
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    const uint8_t* mask = dib + 40 + tableBytes + colourBytes;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* maskBits = mask + maskRow * size_t(height - 1 - y);
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < width; ++x) {
            const bool transparent = maskBits[x / 8] & (0x80 >> (x % 8));
            out[x] = transparent ? 0u : opaque(decoded.pixels.row(y)[x]);
        }
    }
    return QIcon(QPixmap::fromImage(image));
}
