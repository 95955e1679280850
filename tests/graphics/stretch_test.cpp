// The stretch indices against the toolkit's own drawing: a picture whose
// pixels name their column and row, drawn into a thumbnail's rectangle the
// way an image control with Stretch draws it, at device scales 1 to 3.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "framework/graphics/stretch.h"

namespace {

// Draws a size-pixel line (along x, or along y when vertical) stretched onto
// a 120-pixel line at the scale, and reads back which source pixel each
// device pixel shows.
std::vector<int32_t> drawnSources(int32_t size, int scale, bool vertical, QImage::Format target)
{
    QImage source(vertical ? 1 : size, vertical ? size : 1, QImage::Format_RGB32);
    for (int32_t i = 0; i < size; ++i)
        source.setPixel(vertical ? 0 : i, vertical ? i : 0, 0xFF000000u | uint32_t(i));
    const int shown = 120 * scale;
    QImage canvas(vertical ? scale : shown, vertical ? shown : scale, target);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, vertical ? 1 : 120, vertical ? 120 : 1), source);
    }
    std::vector<int32_t> indices;
    for (int i = 0; i < shown; ++i)
        indices.push_back(int32_t(canvas.pixel(vertical ? 0 : i, vertical ? i : 0) & 0xFFFFFFu));
    return indices;
}

std::vector<int32_t> sizesToTry()
{
    std::vector<int32_t> sizes;
    for (int32_t n = 1; n <= 1500; ++n)
        sizes.push_back(n);
    for (int32_t n : {1919, 2048, 2999, 3000, 4000, 4095, 7777, 10000, 16383, 20000, 32767})
        sizes.push_back(n);
    return sizes;
}

}  // namespace

TEST(Stretch, IndicesAreThoseTheToolkitDraws)
{
    int wrong = 0;
    for (QImage::Format target : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (int scale : {1, 2, 3})
            for (int32_t size : sizesToTry())
                for (bool vertical : {false, true}) {
                    const std::vector<int32_t> expected = drawnSources(size, scale, vertical, target);
                    const std::vector<int32_t> computed = stretch::sources(size, 120 * scale);
                    if (computed != expected && ++wrong <= 10)
                        ADD_FAILURE() << "size " << size << " at scale " << scale << (vertical ? " (rows)" : "");
                }
    EXPECT_EQ(wrong, 0);
}

TEST(Stretch, StaysInsideThePicture)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 360}, {1, 100000}, {1 << 27, 120}, {70000, 360}, {3, 1}};
    for (const auto& [size, shown] : cases) {
        const std::vector<int32_t> indices = stretch::sources(size, shown);
        ASSERT_EQ(indices.size(), size_t(shown)) << size;
        EXPECT_GE(indices.front(), 0) << size;
        EXPECT_LT(indices.back(), size) << size;
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end())) << size;
    }
    EXPECT_TRUE(stretch::sources(0, 120).empty());
    EXPECT_TRUE(stretch::sources(10, 0).empty());
}

TEST(Stretch, SamplingStretchesEachAxisOverItsOwnLength)
{
    // Unequal lengths on every side, so that a swapped axis shows.
    const bmp::Sampling sampling = stretch::sampling(300, 70, 120, 45);
    EXPECT_EQ(sampling.columns, stretch::sources(300, 120));
    EXPECT_EQ(sampling.rows, stretch::sources(70, 45));
    EXPECT_TRUE(stretch::sampling(0, 70, 120, 45).columns.empty());
    EXPECT_EQ(stretch::sampling(0, 70, 120, 45).rows.size(), 45u);
}
