// The new-game step (both files read and decoded, sixteen cells painted) on a
// playing picture of 300 x 300, 4000 x 3000 and 10000 x 10000 pixels, 24-bit
// and RLE8, and the repaint of one cell, on the offscreen platform. The large
// 24-bit files hold their top 300 rows, the rest is a hole in the file: the
// game reads no more of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bmp_file.h"
#include "large_bmp.h"
#include "zorvan_00.h"

namespace {

struct Board {
    Board()
    {
        folder = dir.path().toStdString() + "/";
        for (const char* name : {"classik.bmp", "picture.bmp"})
            writeBmp24(folder + name, 300, 300, [](int32_t x, int32_t y) { return coordinateColour(x, y, 1); });
        form.exedir = folder;
        form.picpath = folder + "picture.bmp";
    }
    QTemporaryDir dir;
    std::string folder;
    TForm1 form;
};

void newGame(benchmark::State& state)
{
    Board board;
    const auto width = int32_t(state.range(0)), height = int32_t(state.range(1));
    const std::string file = board.folder + "playing.bmp";
    if (state.range(2) == 0)
        writeSparseBmp24(file, width, height, std::min(height, 300),
                         [](int32_t x, int32_t y) { return coordinateColour(x, y, 2); });
    else
        writeRle8Bmp(file, width, height, [](int32_t x, int32_t y) { return uint8_t(x / 255 + y); });
    board.form.picpath = file;
    for (auto _ : state)
        board.form.Button1Click(nullptr);
    state.SetLabel(state.range(2) == 0 ? "24-bit" : "RLE8");
}
BENCHMARK(newGame)
    ->ArgNames({"width", "height", "rle8"})
    ->ArgsProduct({{300}, {300}, {0, 1}})
    ->Args({4000, 3000, 0})
    ->Args({4000, 3000, 1})
    ->Args({10000, 10000, 0})
    ->Args({10000, 10000, 1})
    ->Unit(benchmark::kMicrosecond);

void repaintOneCell(benchmark::State& state)
{
    Board board;
    board.form.Button1Click(nullptr);
    for (auto _ : state)
        board.form.newkartinka(6);
}
BENCHMARK(repaintOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
