// The main window drawn at the scale factor that QT_SCALE_FACTOR gives: at 1
// exactly as designed, at whole-number factors with every picture pixel
// repeated into a square of device pixels, never blurred.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdlib>

#include "bmp_file.h"
#include "zorvan_00.h"

namespace {

int scaleFactor()
{
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor ? std::atoi(factor) : 1;
}

}  // namespace

TEST(HighDensity, BoardPixelsAreRepeatedNotBlurred)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    // Neighbouring pixels differ strongly, so any smoothing would show.
    writeBmp24(folder + "classik.bmp", 300, 300,
               [](int32_t x, int32_t y) { return ((x + y) % 2) ? 0xFFFFFFu : coordinateColour(x, y, 1); });

    TForm1 form;
    form.exedir = folder;
    form.picpath = folder + "classik.bmp";
    form.Button1Click(nullptr);
    form.show();

    const int scale = scaleFactor();
    const QImage shown = form.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(732 * scale, 433 * scale));
    int wrong = 0;
    for (int n : {5, 6, 16}) {  // the top frame line covers the top row of cells 1 to 4
        const TBitmap* cell = form.cell(n).Picture().Graphic();
        ASSERT_NE(cell, nullptr);
        const QPoint origin = form.cell(n).pos() * scale;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 75; ++x)
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        wrong += shown.pixel(origin.x() + x * scale + dx, origin.y() + y * scale + dy) !=
                                 cell->Pixel(x, y);
    }
    EXPECT_EQ(wrong, 0);
}
