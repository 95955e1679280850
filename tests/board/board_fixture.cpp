/*
 * Opens a TForm1 on a temporary folder of generated pictures and compares what its cells show with
 * the colours written. SetUp must run first, since the helpers use the folder and form it creates.
 * Expected pixels are recomputed from coordinates and salt.
 */
#include "board_fixture.h"

#include "cell_pixels.h"

void BoardTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // The trailing slash matters, as file names are appended directly.
    folder = dir.path().toStdString() + "/";
    writePicture("classik.bmp", 300, 300, kClassicSalt);
    layoutseed = 0;  // each test plays as a fresh run of the program
    form = std::make_unique<TForm1>();
    form->exedir = folder;
}

void BoardTest::writePicture(const std::string& name, int32_t w, int32_t h, uint32_t salt)
{
    writeBmp24(path(name), w, h, [salt](int32_t x, int32_t y) { return coordinateColour(x, y, salt); });
}

void BoardTest::newGame(const std::string& name)
{
    form->picpath = path(name);
    form->Button1Click(nullptr);
}

std::vector<std::vector<uint32_t>> BoardTest::cellPixels() const
{
    return ::cellPixels(*form);
}

int BoardTest::mismatches(int32_t n, const std::function<uint32_t(int32_t, int32_t)>& expected) const
{
    const TBitmap* bitmap = form->cell(n).Picture().Graphic();
    // A missing or wrongly sized bitmap counts as 5625 mismatches, so it cannot pass for a match.
    if (!bitmap || bitmap->Width() != 75 || bitmap->Height() != 75)
        return 75 * 75;
    int wrong = 0;
    for (int32_t y = 0; y < 75; ++y)
        for (int32_t x = 0; x < 75; ++x)
            wrong += bitmap->Pixel(x, y) != expected(x, y);
    return wrong;
}

int BoardTest::squareMismatches(int32_t n, const TRect& square, uint32_t salt, int32_t w, int32_t h) const
{
    return mismatches(n, [&](int32_t x, int32_t y) {
        const int32_t px = square.Left + x, py = square.Top + y;
        // In a 160 x 100 picture, the square at Left 150 keeps ten columns, 150 to 159.
        if (px >= w || py >= h)
            return bmp::kOpaqueBlack;
        return 0xFF000000u | coordinateColour(px, py, salt);
    });
}
