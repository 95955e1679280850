/*
 * Serves the images of a built-in icon file to Qt as an icon engine. The file's directory is read
 * once, when the engine is made, and answers every question about sizes. Only a request for pixels
 * decodes an image: the best entry is chosen, its colours and alpha are joined, and the result is
 * shrunk if needed and restyled for modes other than normal. Painting goes through the same path.
 */
#include "framework/qt/builtin/icon_resource.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <cstdint>
#include <vector>

#include "framework/bmp/icon_file.h"

namespace {

// Reads an image of the file only when one is asked for, and keeps no
// pixels: the window system takes every size once, as a window is made, and
// holding them all would cost their memory for the program's whole run.
class IconFileEngine final : public QIconEngine {
public:
    explicit IconFileEngine(QByteArray bytes)
        : bytes_(std::move(bytes)), entries_(ico::directory(data(), size_t(bytes_.size())))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override { return entries_.empty(); }
    QIconEngine* clone() const override { return new IconFileEngine(*this); }

private:
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.constData()); }
    // The smallest image that covers size, else the largest.
    const ico::Entry* bestFor(const QSize& size) const;

    // Must stay declared before entries_: members are initialised in this order, and the directory
    // is read from these bytes.
    QByteArray bytes_;
    std::vector<ico::Entry> entries_;
};

const ico::Entry* IconFileEngine::bestFor(const QSize& size) const
{
    const ico::Entry* best = nullptr;
    for (const ico::Entry& entry : entries_) {
        const auto covers = [&size](const ico::Entry& e) {
            return e.width >= size.width() && e.height >= size.height();
        };
        const auto area = [](const ico::Entry& e) { return e.width * e.height; };
        // An entry that covers size beats one that does not; among covering ones the smaller area
        // wins, among the others the larger. With images of 16, 32 and 48 pixels square, a request
        // for 24 picks 32 and one for 64 picks 48. Equal areas keep the earlier entry, and an
        // empty directory gives null.
        if (!best ||
            (covers(entry) ? !covers(*best) || area(entry) < area(*best) : !covers(*best) && area(entry) > area(*best)))
            best = &entry;
    }
    return best;
}

QSize IconFileEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const ico::Entry* entry = bestFor(size);
    if (!entry)
        return {};
    const QSize own(entry->width, entry->height);
    // Shrinks but never enlarges: asked for 32 by 32, a 48 by 48 image reports 32 by 32 and a 16
    // by 16 one stays as it is.
    return own.width() > size.width() || own.height() > size.height() ? own.scaled(size, Qt::KeepAspectRatio) : own;
}

QPixmap IconFileEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const ico::Entry* entry = bestFor(size);
    ico::Image image;
    if (!entry || !ico::read(data(), *entry, image))
        return {};
    QImage shown(entry->width, entry->height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < entry->height; ++y) {
        const uint32_t* colours = image.pixels.row(y);
        const uint8_t* alpha = &image.alpha[size_t(y) * size_t(entry->width)];
        auto* out = reinterpret_cast<uint32_t*>(shown.scanLine(y));
        // Alpha goes into the top byte: alpha 0x80 with colour 0x112233 gives 0x80112233. Where
        // alpha is zero the colour is dropped as well.
        for (int32_t x = 0; x < entry->width; ++x)
            out[x] = alpha[x] ? uint32_t(alpha[x]) << 24 | (colours[x] & 0xFFFFFFu) : 0u;
    }
    const QSize actual = actualSize(size, mode, state);
    if (shown.size() != actual)
        shown = shown.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(std::move(shown));
    // The disabled, active and selected looks come from the application's style, so they need a
    // running application.
    if (mode != QIcon::Normal && qApp) {
        QStyleOption option;
        option.palette = QApplication::palette();
        pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    return pixmap;
}

void IconFileEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // rect is in logical units, so a 16 by 16 rect at a ratio of 2 asks for 32 by 32 pixels.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QList<QSize> IconFileEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const ico::Entry& entry : entries_)
        sizes.append(QSize(entry.width, entry.height));
    return sizes;
}

}  // namespace

QIcon loadResourceIcon(const QString& resource)
{
    // Stored uncompressed, the bytes are read where the program's file is
    // mapped, without a copy.
    const QIcon icon(new IconFileEngine(QResource(resource).uncompressedData()));
    // An engine without entries makes the icon null; a plain null icon is returned then, without
    // the engine.
    return icon.isNull() ? QIcon() : icon;
}
