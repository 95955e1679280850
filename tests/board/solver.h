#pragma once
#include <array>
#include <cstdint>
#include <vector>

// A board as the square number each cell shows, cells 1 to 16 at indices 0
// to 15, with 0 for the gap.
using Board = std::array<int, 16>;

// The cells to click, in order, to bring the board to the solved arrangement
// (cell n shows square n, gap in cell 16), each click sliding a tile next to
// the gap into it. Found by a weighted A* search, so short but not always
// shortest. Empty when the board is solved already.
std::vector<int32_t> solveByClicks(const Board& start);
