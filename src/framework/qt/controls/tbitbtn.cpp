/*
 * Cuts a built-in glyph bitmap into square images, masks the background colour out of each and
 * hands them to the button as one icon. Setting the resource does all of this at once.
 */
#include "framework/qt/controls/tbitbtn.h"

#include <QBitmap>
#include <QIcon>
#include <QPixmap>
#include <algorithm>

#include "framework/qt/builtin/image_view.h"
#include "framework/qt/builtin/resource_bitmap.h"

namespace {

// One glyph image with the transparent colour masked out.
QPixmap glyphImage(const QImage& glyphs, const QRect& area, QRgb transparent)
{
    const QImage part = glyphs.copy(area);
    QPixmap image = QPixmap::fromImage(part);
    image.setMask(QBitmap::fromImage(part.createMaskFromColor(transparent, Qt::MaskInColor)));
    return image;
}

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {}

void TBitBtn::setGlyphResource(const QString& resource)
{
    glyphResource_ = resource;
    const bmp::Pixmap pixels = loadResourceBitmap(resource);
    const QImage glyphs = imageView(pixels);
    // A null image stops here, before its zero height could become the divisor below; any earlier
    // icon is cleared.
    if (glyphs.isNull()) {
        setIcon(QIcon());
        return;
    }
    const int side = glyphs.height();
    // A 32 x 16 bitmap gives side 16 and count 2. A 20 x 16 one does not divide into squares, so
    // it is shown whole as one image.
    const int count = glyphs.width() % side == 0 ? std::min(glyphs.width() / side, 4) : 1;
    const QRgb transparent = glyphs.pixel(0, glyphs.height() - 1);
    QIcon icon;
    if (count == 1) {
        icon.addPixmap(glyphImage(glyphs, glyphs.rect(), transparent));
        setIconSize(glyphs.size());
    } else {
        icon.addPixmap(glyphImage(glyphs, QRect(0, 0, side, side), transparent), QIcon::Normal);
        icon.addPixmap(glyphImage(glyphs, QRect(side, 0, side, side), transparent), QIcon::Disabled);
        setIconSize(QSize(side, side));
    }
    setIcon(icon);
}
