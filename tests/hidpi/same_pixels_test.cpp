// What the program shows of a picture is what a whole decode followed by the
// drawing of before gives, at the scale factor that QT_SCALE_FACTOR sets: the
// thumbnails (the whole picture stretched without smoothing into 120 x 120),
// the board's squares and the background. Every standard picture and a table
// of forms and sizes, smaller and larger than a thumbnail and than the board,
// odd sizes and a file cut short.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "bmp_builder.h"
#include "bmp_file.h"
#include "framework/graphics/exception.h"
#include "framework/qt/builtin/image_view.h"
#include "framework/qt/builtin/resource_bitmap.h"
#include "large_bmp.h"
#include "zorvan_00.h"
#include "zorvan_01.h"

namespace {

using Writer = std::function<void(const std::string& path)>;

// The name goes into the failure trace; the writer creates the file at whatever path a test
// passes.
struct Picture {
    std::string name;
    Writer write;
};

std::vector<std::vector<uint32_t>> values(int32_t width, int32_t height,
                                          const std::function<uint32_t(int32_t, int32_t)>& value)
{
    // A size_t does not convert implicitly to a row, so these braces pick the count-and-value
    // constructor: height rows of width zeros, indexed row first.
    std::vector<std::vector<uint32_t>> rows{size_t(height), std::vector<uint32_t>(size_t(width))};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            rows[size_t(y)][size_t(x)] = value(x, y);
    return rows;
}

// Nothing is written here: the returned writer holds copies of the arguments and builds the file
// each time it is called. A keepBytes of 0 means the whole file.
Writer form(uint32_t header, int32_t width, int32_t height, uint16_t bits, bool topDown, size_t keepBytes = 0)
{
    return [=](const std::string& path) {
        bmptest::BmpForm f;
        f.headerBytes = header;
        f.width = width;
        // In a bitmap header a negative height says that the rows are stored from the top.
        f.height = topDown ? -height : height;
        f.bits = bits;
        // The multiplier is odd, so the low 24 bits differ for every index, and a pixel decoded to
        // the wrong palette entry shows as a wrong colour.
        if (bits <= 8)
            for (uint32_t i = 0; i < (1u << bits); ++i)
                f.palette.push_back((i * 0x9E3779B1u) & 0xFFFFFFu);
        // With a palette the value is an index and must stay below the entry count: 4 bits give
        // the mask 15, for indices 0 to 15. Deeper forms keep the full 24-bit colour.
        const uint32_t mask = bits <= 8 ? (1u << bits) - 1 : 0xFFFFFFu;
        const auto colour = [mask](int32_t x, int32_t y) { return coordinateColour(x, y, 2) & mask; };
        f.pixels = bmptest::packRows(values(width, height, colour), bits, topDown);
        std::vector<uint8_t> bytes = bmptest::build(f);
        if (keepBytes)
            bytes.resize(keepBytes);
        writeBytes(path, bytes);
    };
}

Writer plain(int32_t width, int32_t height)
{
    return [=](const std::string& path) {
        writeBmp24(path, width, height, [](int32_t x, int32_t y) { return coordinateColour(x, y, 1); });
    };
}

Writer standard(int n)
{
    return [n](const std::string& path) {
        char name[16];
        std::snprintf(name, sizeof name, "/p_%02d.bmp", n);
        std::FILE* in = std::fopen((std::string(ZORVAN_BIN_DIR) + name).c_str(), "rb");
        // The assertion leaves only this writer; the test that called it carries on.
        ASSERT_NE(in, nullptr) << name;
        std::string bytes;
        char chunk[65536];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            bytes.append(chunk, got);
        std::fclose(in);
        writeBytes(path, bytes);
    };
}

std::vector<Picture> pictures()
{
    std::vector<Picture> all;
    for (int n = 1; n <= 9; ++n)
        all.push_back({"standard p_0" + std::to_string(n), standard(n)});
    all.push_back({"24-bit 300 x 300", plain(300, 300)});
    // One pixel more than the thumbnail's 120 across and one fewer down, so the two axes stretch
    // in opposite directions.
    all.push_back({"24-bit 121 x 119", plain(121, 119)});
    all.push_back({"24-bit 50 x 40", plain(50, 40)});
    all.push_back({"24-bit 1 x 1", plain(1, 1)});
    all.push_back({"24-bit 641 x 479", plain(641, 479)});
    all.push_back({"24-bit 731 x 251", plain(731, 251)});
    all.push_back({"24-bit 2000 x 1500", plain(2000, 1500)});
    all.push_back({"24-bit 4000 x 3 (wide)", plain(4000, 3)});
    all.push_back({"8-bit 333 x 301", form(40, 333, 301, 8, false)});
    all.push_back({"4-bit 299 x 77", form(40, 299, 77, 4, false)});
    all.push_back({"1-bit top-down 257 x 300", form(40, 257, 300, 1, true)});
    all.push_back({"32-bit top-down 130 x 310", form(40, 130, 310, 32, true)});
    all.push_back({"OS/2 24-bit 200 x 150", form(12, 200, 150, 24, false)});
    // 54 bytes of headers, then 200 of the 400 rows at 1200 bytes each, 240054 bytes in all. The
    // rows are stored from the bottom, so the upper half of the picture is what is lacking.
    all.push_back({"24-bit 400 x 400 cut in half", form(40, 400, 400, 24, false, 54 + 400 * 1200 / 2)});
    // The value changes along a row only at every 255th column, the longest run that RLE8 can
    // encode, so 777 columns need at least four runs.
    all.push_back({"RLE8 777 x 555", [](const std::string& path) {
                       writeRle8Bmp(path, 777, 555, [](int32_t x, int32_t y) { return uint8_t(x / 255 * 60 + y); });
                   }});
    return all;
}

// The whole picture as it was held before, or nullptr when it does not load.
std::unique_ptr<TBitmap> wholePicture(const std::string& path)
{
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->LoadFromFile(path);
    } catch (const Exception&) {
        // Callers assert on the null pointer, so a picture that fails to load fails the test
        // instead of being skipped.
        return nullptr;
    }
    return bitmap;
}

// The thumbnail as it was drawn before: the whole picture stretched into the
// control's rectangle at the device scale, without smoothing.
QImage drawnBefore(const TBitmap& whole, qreal deviceScale)
{
    const int side = qRound(120 * deviceScale);
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    // From here the painter works in logical units: at scale 2 the 120 x 120 rectangle below
    // covers all 240 x 240 device pixels.
    canvas.setDevicePixelRatio(deviceScale);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, 120, 120), imageView(whole.Pixels()));
    return canvas;
}

// Counts the pixels whose colour differs, ignoring alpha. Images of unequal size give one more
// than the first has pixels, so the result is never 0 for them, even when that image is empty.
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
    return count;
}

// Gives each test its own folder, with a classic picture in it, and a main form that is also
// reachable through the global Form1. The folder string ends in a slash because file names are
// appended to it directly.
class SamePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString() + "/";
        plain(300, 300)(folder + "classik.bmp");
        layoutseed = 0;
        main = std::make_unique<TForm1>();
        main->exedir = folder;
        Form1 = main.get();
    }
    // The fixture's members are destroyed after this, so the global is cleared before the form it
    // points to goes away.
    void TearDown() override { Form1 = nullptr; }

    QTemporaryDir dir;
    std::string folder;
    std::unique_ptr<TForm1> main;
};

}  // namespace

TEST_F(SamePixels, ThumbnailsAreTheWholePictureStretched)
{
    const std::vector<Picture> all = pictures();
    // The chooser shows nine files, so the 24 pictures go through in three batches, each
    // overwriting p_01.bmp to p_09.bmp before a new chooser is created.
    for (size_t first = 0; first < all.size(); first += 9) {
        for (size_t n = 1; n <= 9; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "p_%02zu.bmp", n);
            // The last batch has only six pictures; slots 7 to 9 repeat the final one so that no
            // file of the batch before remains. The checking loop below stops at the end of the
            // list and passes over these repeats.
            const Picture& picture = all[std::min(first + n - 1, all.size() - 1)];
            picture.write(folder + name);
        }
        auto chooser = std::make_unique<TForm2>();
        chooser->FormCreate(chooser.get());
        chooser->show();
        const qreal deviceScale = chooser->devicePixelRatioF();
        for (size_t n = 1; n <= 9 && first + n - 1 < all.size(); ++n) {
            SCOPED_TRACE(all[first + n - 1].name);
            char name[16];
            std::snprintf(name, sizeof name, "p_%02zu.bmp", n);
            const std::unique_ptr<TBitmap> whole = wholePicture(folder + name);
            ASSERT_NE(whole, nullptr);
            auto* thumbnail = chooser->findChild<TImage*>("Image" + QString::number(n));
            const TBitmap* held = thumbnail->Picture().Graphic();
            ASSERT_NE(held, nullptr);
            // The control holds a bitmap already at device size, not the decoded picture: at scale
            // 2 it is 240 wide even for the 1 x 1 file.
            EXPECT_EQ(held->Width(), qRound(120 * deviceScale));
            EXPECT_EQ(differing(thumbnail->grab().toImage(), drawnBefore(*whole, deviceScale)), 0);
        }
    }
}

TEST_F(SamePixels, BoardSquaresAreThoseOfTheWholePicture)
{
    for (const Picture& picture : pictures()) {
        SCOPED_TRACE(picture.name);
        // All pictures use this one path and one form, so a click that kept the previous picture's
        // pixels would be caught.
        const std::string file = folder + "playing.bmp";
        picture.write(file);
        main->picpath = file;
        main->Button1Click(nullptr);
        const std::unique_ptr<TBitmap> whole = wholePicture(file);
        const std::unique_ptr<TBitmap> classic = wholePicture(folder + "classik.bmp");
        ASSERT_NE(whole, nullptr);
        // Held: the playing picture's top-left 300 x 300 (or less of a
        // smaller one) and the classic picture's gap square.
        EXPECT_LE(main->picbmp->Width(), 300);
        EXPECT_LE(main->picbmp->Height(), 300);
        EXPECT_EQ(main->picbmp->Origin(), (TPoint{0, 0}));
        EXPECT_EQ(main->classikbmp->Width(), 75);
        EXPECT_EQ(main->classikbmp->Height(), 75);
        // The origin is the held part's place in the whole picture: 225 is 3 x 75, where the
        // fourth column and row begin.
        EXPECT_EQ(main->classikbmp->Origin(), (TPoint{225, 225}));
        int wrong = 0;
        for (int n = 1; n <= 16; ++n) {
            TBitmap before;
            before.SetSize(75, 75);
            // The expected square is cut straight from the full decode. Cell 16 is the gap and
            // comes from the classic picture; the other fifteen come from the playing one.
            before.Canvas().CopyRect(main->tilerect, n == 16 ? classic->Canvas() : whole->Canvas(),
                                     n == 16 ? main->blankrect : main->cellsrc[n]);
            const TBitmap* cell = main->cell(n).Picture().Graphic();
            ASSERT_NE(cell, nullptr);
            for (int32_t y = 0; y < 75; ++y)
                for (int32_t x = 0; x < 75; ++x)
                    wrong += cell->Pixel(x, y) != before.Pixel(x, y);
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The strip above the board and the band left of it show the background.
TEST_F(SamePixels, BackgroundIsTheWholePictureCentred)
{
    main->show();
    const qreal deviceScale = main->devicePixelRatioF();
    const bmp::Pixmap whole = loadResourceBitmap(main->Image1->PictureResource());
    QImage before(qRound(732 * deviceScale), qRound(433 * deviceScale), QImage::Format_ARGB32_Premultiplied);
    before.setDevicePixelRatio(deviceScale);
    {
        QPainter painter(&before);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // A picture larger than the form gets a negative offset and is cropped on both sides: a
        // width of 800 would start at -34.
        painter.drawImage(QPoint((732 - whole.width) / 2, (433 - whole.height) / 2), imageView(whole));
    }
    const QImage shown = main->grab().toImage();
    // The third part is the strip along the bottom edge, as 390 + 43 is the form's height of 433.
    const QRect parts[] = {{0, 0, 732, 75}, {0, 0, 60, 433}, {0, 390, 732, 43}};
    for (const QRect& part : parts) {
        // The parts are in logical units, while copy() counts device pixels: at scale 2 the bottom
        // strip becomes 1464 x 86 at y 780.
        const QRect device(part.topLeft() * deviceScale, part.size() * deviceScale);
        EXPECT_EQ(differing(shown.copy(device), before.copy(device)), 0);
    }
}
