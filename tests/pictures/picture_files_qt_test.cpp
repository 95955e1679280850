// Qt's own image reader must see the same pictures as the program's reader.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cstdlib>

#include "picture_table.h"
#include "tbitmap.h"

namespace {

// Qt widens 5- and 6-bit channels by shifting, without filling the low
// bits, so 16-bit files may differ by up to 7 per channel.
int tolerance(uint16_t bits)
{
    return bits == 16 ? 7 : 0;
}

void expectSamePixels(const std::string& path, int channelTolerance)
{
    TBitmap ours;
    ours.LoadFromFile(path);
    QImageReader reader(QString::fromStdString(path));
    QImage theirs = reader.read();
    ASSERT_FALSE(theirs.isNull()) << path << ": " << reader.errorString().toStdString();
    theirs = theirs.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(theirs.width(), ours.Width());
    ASSERT_EQ(theirs.height(), ours.Height());
    int worst = 0;
    for (int y = 0; y < ours.Height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
        for (int x = 0; x < ours.Width(); ++x) {
            const uint32_t a = ours.Pixel(x, y), b = line[x];
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
        }
    }
    EXPECT_LE(worst, channelTolerance) << path;
}

class QtReadsPicture : public ::testing::TestWithParam<PictureExpectation> {};

TEST_P(QtReadsPicture, ToTheSamePixels)
{
    expectSamePixels(binPath(GetParam().name), tolerance(GetParam().bits));
}

INSTANTIATE_TEST_SUITE_P(All, QtReadsPicture, ::testing::ValuesIn(pictureTable()),
                         [](const auto& info) { return info.param.name.substr(0, info.param.name.find('.')); });

TEST(QtReadsArtwork, BitmapsToTheSamePixels)
{
    for (const char* name : {"background.bmp", "exit_glyph.bmp", "mainicon.bmp"})
        expectSamePixels(artworkPath(name), 0);
}

TEST(QtReadsArtwork, IconFileAndThemeIcons)
{
    QImage ico(QString::fromStdString(artworkPath("mainicon.ico")));
    ASSERT_FALSE(ico.isNull());
    EXPECT_EQ(ico.size(), QSize(32, 32));
    EXPECT_TRUE(ico.hasAlphaChannel());
    EXPECT_EQ(qAlpha(ico.pixel(0, 0)), 0);  // the rounded corner is clear
    EXPECT_EQ(qAlpha(ico.pixel(16, 16)), 255);

    TBitmap bmp;
    bmp.LoadFromFile(artworkPath("mainicon.bmp"));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(ico.pixel(x, y)) == 255) {
                ASSERT_EQ(ico.pixel(x, y) & 0xFFFFFF, bmp.Pixel(x, y) & 0xFFFFFF) << x << "," << y;
            }

    for (const int size : {32, 48, 64, 128, 256}) {
        const std::string n = std::to_string(size);
        QImage png(QString::fromStdString(artworkPath("icons/hicolor/" + n + "x" + n + "/apps/zorvan.png")));
        ASSERT_FALSE(png.isNull()) << size;
        EXPECT_EQ(png.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0) << size;
        const QRgb middle = png.pixel(size / 2, size / 2);
        EXPECT_EQ(qAlpha(middle), 255) << size;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Image format plugins (the icon reader) are found through the application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
