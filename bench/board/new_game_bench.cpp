// The new-game step on two 300 x 300 pictures (both files read and decoded,
// sixteen cells painted) and the repaint of one cell, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bmp_file.h"
#include "zorvan_00.h"

namespace {

struct Board {
    Board()
    {
        folder = dir.path().toStdString() + "/";
        for (const char* name : {"classik.bmp", "picture.bmp"})
            WriteBmp24(folder + name, 300, 300, [](int32_t x, int32_t y) { return CoordinateColour(x, y, 1); });
        form.exedir = folder;
        form.picpath = folder + "picture.bmp";
    }
    QTemporaryDir dir;
    std::string folder;
    TForm1 form;
};

void NewGame(benchmark::State& state)
{
    Board board;
    for (auto _ : state)
        board.form.Button1Click(nullptr);
}
BENCHMARK(NewGame)->Unit(benchmark::kMicrosecond);

void RepaintOneCell(benchmark::State& state)
{
    Board board;
    board.form.Button1Click(nullptr);
    for (auto _ : state)
        board.form.newkartinka(6);
}
BENCHMARK(RepaintOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
