#include <string_view>

#include "zorvan_00.h"

namespace {

// For each cell, the cells that share an edge with it, in the order they are
// compared with the gap.
struct Neighbours {
    int count;
    std::string_view names[4];
};

constexpr Neighbours kNeighbours[16] = {
    {2, {"I2", "I5"}},
    {3, {"I1", "I6", "I3"}},
    {3, {"I2", "I7", "I4"}},
    {2, {"I3", "I8"}},
    {3, {"I1", "I6", "I9"}},
    {4, {"I2", "I5", "I10", "I7"}},
    {4, {"I3", "I6", "I8", "I11"}},
    {3, {"I4", "I12", "I7"}},
    {3, {"I10", "I13", "I5"}},
    {4, {"I6", "I11", "I14", "I9"}},
    {4, {"I10", "I12", "I7", "I15"}},
    {3, {"I11", "I16", "I8"}},
    {2, {"I14", "I9"}},
    {3, {"I10", "I15", "I13"}},
    {3, {"I11", "I14", "I16"}},
    {2, {"I12", "I15"}},
};

constexpr const char* kCellNames[16] = {"I1", "I2",  "I3",  "I4",  "I5",  "I6",  "I7",  "I8",
                                        "I9", "I10", "I11", "I12", "I13", "I14", "I15", "I16"};

bool nextToGap(int32_t k, const std::string& emptycell)
{
    const Neighbours& list = kNeighbours[k - 1];
    for (int i = 0; i < list.count; ++i)
        if (emptycell == list.names[i])
            return true;
    return false;
}

}  // namespace

// Slides the tile of cell k into the gap when the gap is next to it; cell k
// becomes the gap.
void TForm1::movetile(int32_t k)
{
    if (!nextToGap(k, emptycell))
        return;
    saverect = cellsrc[k];
    emptycell.erase(0, 1);
    const int32_t g = std::stoi(emptycell);
    cellno = g;
    cellsrc[k] = cellsrc[g];
    cellsrc[g] = saverect;
    paintgap(k);
    newkartinka(cellno);
    emptycell = kCellNames[k - 1];
}

// clang-format off
void TForm1::I1Click(TObject*) { movetile(1); }
void TForm1::I2Click(TObject*) { movetile(2); }
void TForm1::I3Click(TObject*) { movetile(3); }
void TForm1::I4Click(TObject*) { movetile(4); }
void TForm1::I5Click(TObject*) { movetile(5); }
void TForm1::I6Click(TObject*) { movetile(6); }
void TForm1::I7Click(TObject*) { movetile(7); }
void TForm1::I8Click(TObject*) { movetile(8); }
void TForm1::I9Click(TObject*) { movetile(9); }
void TForm1::I10Click(TObject*) { movetile(10); }
void TForm1::I11Click(TObject*) { movetile(11); }
void TForm1::I12Click(TObject*) { movetile(12); }
void TForm1::I13Click(TObject*) { movetile(13); }
void TForm1::I14Click(TObject*) { movetile(14); }
void TForm1::I15Click(TObject*) { movetile(15); }
void TForm1::I16Click(TObject*) { movetile(16); }
// clang-format on
