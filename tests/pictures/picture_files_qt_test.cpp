// Qt's own image reader must see the same pictures as the program's reader.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bmp_fields.h"
#include "framework/bmp/icon_file.h"
#include "framework/graphics/tbitmap.h"
#include "icon_images.h"
#include "picture_table.h"

namespace {

constexpr int kThemeSizes[] = {ZORVAN_ICON_SIZES};

QImage themeIcon(int size)
{
    const std::string n = std::to_string(size);
    return QImage(QString::fromStdString(artworkPath("icons/hicolor/" + n + "x" + n + "/apps/zorvan.png")));
}

#ifdef ZORVAN_RSVG_CONVERT
// The scalable icon drawn at size x size by librsvg, premultiplied, so that
// no colour counts where nothing is drawn; a null image when it failed.
QImage scalableIcon(int size)
{
    QProcess render;
    render.start(QStringLiteral(ZORVAN_RSVG_CONVERT),
                 {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"), QString::number(size),
                  QString::fromStdString(artworkPath("icons/hicolor/scalable/apps/zorvan.svg"))});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        ADD_FAILURE() << "rsvg-convert: " << render.readAllStandardError().toStdString();
        return {};
    }
    return QImage::fromData(render.readAllStandardOutput()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
#endif

// Qt widens 5- and 6-bit channels by shifting, without filling the low
// bits, so 16-bit files may differ by up to 7 per channel.
int tolerance(uint16_t bits)
{
    // A full 5-bit channel, 31, becomes 31 << 3 = 248 when shifted but 255 when filled, which is
    // the 7 allowed here. For 6 bits the gap is smaller: 63 << 2 = 252, so 3.
    return bits == 16 ? 7 : 0;
}

// The ASSERTs return from this helper only, so a caller that loops over files goes on to the next
// one after a failure.
void expectSamePixels(const std::string& path, int channelTolerance)
{
    TBitmap ours;
    ours.LoadFromFile(path);
    QImageReader reader(QString::fromStdString(path));
    QImage theirs = reader.read();
    ASSERT_FALSE(theirs.isNull()) << path << ": " << reader.errorString().toStdString();
    // In this format each scan line is an array of 32-bit QRgb values, which the cast in the loop
    // below relies on.
    theirs = theirs.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(theirs.width(), ours.Width());
    ASSERT_EQ(theirs.height(), ours.Height());
    // Keeps the largest difference of the whole picture, so a bad file gives one failure and not
    // one for each pixel.
    int worst = 0;
    for (int y = 0; y < ours.Height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
        for (int x = 0; x < ours.Width(); ++x) {
            const uint32_t a = ours.Pixel(x, y), b = line[x];
            // The shifts 0, 8 and 16 take blue, green and red; the top byte is left out of the
            // comparison.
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

// Test names may not hold a dot, so the name is cut there: p_01.bmp runs as p_01.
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
    // Only fully opaque pixels are compared, and the mask drops the top byte, where Qt's value
    // holds its alpha.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(ico.pixel(x, y)) == 255) {
                ASSERT_EQ(ico.pixel(x, y) & 0xFFFFFF, bmp.Pixel(x, y) & 0xFFFFFF) << x << "," << y;
            }

    // Each theme icon must have the side its folder name gives, a clear corner and an opaque
    // middle.
    for (const int size : kThemeSizes) {
        const QImage png = themeIcon(size);
        ASSERT_FALSE(png.isNull()) << size;
        EXPECT_EQ(png.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0) << size;
        const QRgb middle = png.pixel(size / 2, size / 2);
        EXPECT_EQ(qAlpha(middle), 255) << size;
    }
}

// Every image of the icon file as Qt's icon reader reads it and as ours does.
TEST(QtReadsArtwork, EveryImageOfTheIconFile)
{
    const std::vector<uint8_t> bytes = readBytes(artworkPath("mainicon.ico"));
    const std::vector<ico::Image> ours = bmptest::iconImages(bytes.data(), bytes.size());
    QImageReader reader(QString::fromStdString(artworkPath("mainicon.ico")));
    ASSERT_EQ(reader.imageCount(), int(ours.size()));
    ASSERT_GT(ours.size(), 1u);
    for (size_t i = 0; i < ours.size(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(int(i)));
        const QImage theirs = reader.read().convertToFormat(QImage::Format_ARGB32);
        const ico::Image& image = ours[i];
        ASSERT_EQ(theirs.size(), QSize(image.pixels.width, image.pixels.height)) << i;
        int differ = 0;
        for (int y = 0; y < theirs.height(); ++y)
            for (int x = 0; x < theirs.width(); ++x) {
                const QRgb q = theirs.pixel(x, y);
                const uint8_t alpha = image.alpha[size_t(y) * size_t(image.pixels.width) + size_t(x)];
                differ += qAlpha(q) != alpha || (alpha == 255 && (q & 0xFFFFFF) != (image.pixels.row(y)[x] & 0xFFFFFF));
            }
        EXPECT_EQ(differ, 0) << "image " << i << ", " << theirs.width() << " pixels";
    }
}

// The scalable icon is an SVG document of the larger sizes' design: drawn
// at their size, it gives their pixels but for the anti-aliasing of edges.
TEST(Artwork, ScalableIconIsTheDesignOfTheLargerSizes)
{
    const std::string path = artworkPath("icons/hicolor/scalable/apps/zorvan.svg");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 256 256"));
    int elements = 0;
    while (!xml.atEnd())
        elements += xml.readNext() == QXmlStreamReader::StartElement;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(elements, 16 * 5);  // every tile, its edges and its figures

#ifdef ZORVAN_RSVG_CONVERT
    for (const int size : {256, 128}) {
        const QImage drawn = scalableIcon(size);
        const QImage png = themeIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(drawn.size(), png.size()) << size;
        int64_t sum = 0, far = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y))[x];
                const QRgb b = reinterpret_cast<const QRgb*>(png.constScanLine(y))[x];
                const int d = std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                        std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                sum += d;
                far += d > 64;
            }
        EXPECT_LT(double(sum) / (size * size), 3.0) << size;
        EXPECT_LT(double(far) / (size * size), 0.01) << size;
    }
#endif
}

// How the figures of an icon image read: their ink, each pixel counted by
// how far it lies from the tiles' colour towards the figures', as a share of
// the image; and their contrast, the share of that ink in pixels of at least
// three quarters of the figures' full colour, where a figure is solid rather
// than a blur.
struct FigureInk {
    double weight = 0, contrast = 0;
};

FigureInk figureInk(const QImage& image)
{
    // The colours of the icon's design: tile face C8CBD0, figures D01E1E.
    const double tile[3] = {0xC8, 0xCB, 0xD0}, figure[3] = {0xD0, 0x1E, 0x1E};
    double span = 0;
    for (int c = 0; c < 3; ++c)
        span += (figure[c] - tile[c]) * (figure[c] - tile[c]);
    const QImage rgba = image.convertToFormat(QImage::Format_ARGB32);
    double ink = 0, solid = 0;
    for (int y = 0; y < rgba.height(); ++y)
        for (int x = 0; x < rgba.width(); ++x) {
            const QRgb p = rgba.pixel(x, y);
            if (qAlpha(p) < 255)
                continue;
            const double rgb[3] = {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
            double along = 0;
            for (int c = 0; c < 3; ++c)
                along += (rgb[c] - tile[c]) * (figure[c] - tile[c]);
            // Only pixels of the tiles' and figures' hues: not the green face
            // or the dark edges, which lie elsewhere.
            double off = 0;
            for (int c = 0; c < 3; ++c) {
                const double d = rgb[c] - tile[c] - along / span * (figure[c] - tile[c]);
                off += d * d;
            }
            if (off > 40.0 * 40.0)
                continue;
            const double t = std::clamp(along / span, 0.0, 1.0);
            ink += t;
            solid += t >= 0.75 ? t : 0;
        }
    const double area = double(rgba.width()) * rgba.height();
    return {ink / area, ink > 0 ? solid / ink : 0};
}

// Every size of the icon draws its figures in the style of the 32 pixel
// design, whose figures are one solid pixel wide and fill the tiles: as much
// ink for the size, as solid; the scalable icon drawn at 48 pixels as well.
TEST(Artwork, EverySizeDrawsItsFiguresAsThe32PixelDesignDoes)
{
    const FigureInk design = figureInk(themeIcon(32));
    ASSERT_GT(design.weight, 0.05);
    ASSERT_GT(design.contrast, 0.95);
    std::vector<std::pair<std::string, QImage>> images;
    for (const int size : {48, 64, 128, 256})
        images.emplace_back(std::to_string(size) + " px", themeIcon(size));
#ifdef ZORVAN_RSVG_CONVERT
    images.emplace_back("scalable at 48 px", scalableIcon(48));
#endif
    for (const auto& [name, image] : images) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(image.isNull());
        const FigureInk ink = figureInk(image);
        std::printf("%-18s weight %.3f (32 px: %.3f), contrast %.2f\n", name.c_str(), ink.weight, design.weight,
                    ink.contrast);
        EXPECT_GT(ink.weight, design.weight * 0.75);
        EXPECT_LT(ink.weight, design.weight * 1.25);
        EXPECT_GT(ink.contrast, 0.55);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Image format plugins (the icon reader) are found through the application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The application object is a local of main, so it lives until the last test has run.
    return RUN_ALL_TESTS();
}
