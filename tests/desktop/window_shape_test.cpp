// A shaped window is drawn only within its region: its background colour and
// its controls inside, transparent pixels outside; given back its pixels, it
// is opaque again. What is painted within the region is painted in bands.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "framework/qt/desktop/window_shape.h"

namespace {

const QRgb kWindowColour = qRgb(200, 40, 40), kCoverColour = qRgb(40, 200, 40), kInnerColour = qRgb(40, 40, 200);

QWidget* filled(QWidget* widget, QRgb colour, QRect place)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
    widget->setGeometry(place);
    return widget;
}

// A window of 60 x 40 whose left half is covered by a control reaching past
// the region's edge, and with a small control wholly inside.
struct ShapedWindow {
    ShapedWindow()
    {
        filled(&window, kWindowColour, QRect(100, 100, 60, 40));
        window.setWindowFlag(Qt::FramelessWindowHint);
        cover = filled(new QWidget(&window), kCoverColour, QRect(0, 0, 30, 40));
        inner = filled(new QWidget(&window), kInnerColour, QRect(36, 16, 8, 8));
    }
    QWidget window;
    QWidget* cover;
    QWidget* inner;
};

}  // namespace

TEST(WindowShape, DrawsOnlyWithinTheRegion)
{
    ShapedWindow shaped;
    const QRegion region(5, 5, 50, 30, QRegion::Ellipse);
    shapeWindow(&shaped.window, region);
    shaped.window.show();
    EXPECT_EQ(shaped.window.mask(), region);
    EXPECT_TRUE(shaped.window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(shaped.inner->mask().isEmpty()) << "a control wholly inside keeps all its pixels";
    const QImage shown = shaped.window.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(60, 40));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QPoint p(x, y);
            const QRgb expected = !region.contains(p)               ? qRgba(0, 0, 0, 0)
                                  : QRect(0, 0, 30, 40).contains(p) ? kCoverColour
                                  : QRect(36, 16, 8, 8).contains(p) ? kInnerColour
                                                                    : kWindowColour;
            ASSERT_EQ(shown.pixel(p), expected) << x << "," << y;
        }
    }
}

TEST(WindowShape, GivesAllPixelsBackWhenUnshaped)
{
    ShapedWindow shaped;
    shapeWindow(&shaped.window, QRegion(5, 5, 50, 30, QRegion::Ellipse));
    unshapeWindow(&shaped.window);
    shaped.window.show();
    EXPECT_TRUE(shaped.window.mask().isEmpty());
    EXPECT_TRUE(shaped.cover->mask().isEmpty());
    EXPECT_FALSE(shaped.window.testAttribute(Qt::WA_TranslucentBackground));
    const QImage shown = shaped.window.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), kCoverColour);
    EXPECT_EQ(shown.pixel(59, 0), kWindowColour);
    EXPECT_EQ(shown.pixel(59, 39), kWindowColour);
}

// A control wholly outside the region shows nothing of itself.
TEST(WindowShape, HidesAControlWhollyOutside)
{
    ShapedWindow shaped;
    QWidget* outside = filled(new QWidget(&shaped.window), kInnerColour, QRect(0, 0, 4, 4));
    shapeWindow(&shaped.window, QRegion(5, 5, 50, 30, QRegion::Ellipse));
    shaped.window.show();
    EXPECT_FALSE(outside->mask().isEmpty());
    const QImage shown = shaped.window.grab().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0);
}

// Painting in bands gives the pixels of one painting clipped to the whole
// region, with no band holding more rows than Qt fills on the painting thread,
// at device scales 1 and 2.
TEST(WindowShape, PaintsInBandsOfFewRows)
{
    const QRegion region(3, 3, 723, 424, QRegion::Ellipse);
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const auto canvas = [scale] {
            QImage image(qRound(732 * scale), qRound(433 * scale), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            return image;
        };
        QImage whole = canvas(), banded = canvas();
        {
            QPainter painter(&whole);
            painter.setClipRegion(region);
            painter.fillRect(0, 0, 732, 433, QColor(kCoverColour));
        }
        QRegion covered;
        int bands = 0;
        {
            QPainter painter(&banded);
            paintInBands(painter, region, [&] {
                const QRegion clip = painter.clipRegion();
                int rows = 0;
                for (const QRect& rect : clip)
                    rows += rect.height();
                EXPECT_LE(rows * scale, 95);
                EXPECT_TRUE((covered & clip).isEmpty()) << "bands do not overlap";
                covered += clip;
                ++bands;
                painter.fillRect(0, 0, 732, 433, QColor(kCoverColour));
            });
        }
        EXPECT_EQ(covered, region);
        EXPECT_GT(bands, 1);
        EXPECT_EQ(banded, whole);
    }
}
