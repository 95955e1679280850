// A click on a cell next to the gap, up to the two cells repainted on screen:
// the move step of cell 12 and of cell 16 taken in turn on a shown main window
// (offscreen platform), each followed by a synchronous repaint of both cells.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "zorvan_00.h"

#ifndef ZORVAN_PICTURE_DIR
#error "ZORVAN_PICTURE_DIR names the folder with classik.bmp"
#endif

namespace {

struct Game {
    Game()
    {
        form.exedir = ZORVAN_PICTURE_DIR "/";
        form.show();
        QApplication::processEvents();
        form.picpath = form.exedir + "classik.bmp";
        form.Button1Click(nullptr);
        QApplication::processEvents();
    }
    TForm1 form;
};

// One move per iteration: cell 12 into the gap at 16, then back; with
// repaint, both cells are drawn again before the next move.
void alternateMoves(benchmark::State& state, bool repaint)
{
    Game game;
    TForm1& form = game.form;
    if (form.emptycell != "I16") {
        state.SkipWithError("the new game did not put the gap at cell 16");
        return;
    }
    bool gapAt16 = true;
    for (auto _ : state) {
        if (gapAt16)
            form.I12Click(nullptr);
        else
            form.I16Click(nullptr);
        if (repaint) {
            form.cell(12).repaint();
            form.cell(16).repaint();
        }
        gapAt16 = !gapAt16;
    }
    if (form.emptycell != (gapAt16 ? "I16" : "I12"))
        state.SkipWithError("the moves did not alternate the gap between cells 16 and 12");
    QApplication::processEvents();
}

void clickToRepaintedCells(benchmark::State& state)
{
    alternateMoves(state, true);
}
BENCHMARK(clickToRepaintedCells)->Unit(benchmark::kMicrosecond);

// The move step alone, its repaint left to the event loop.
void moveStepOnly(benchmark::State& state)
{
    alternateMoves(state, false);
}
BENCHMARK(moveStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
