/*
 * Searches for a click sequence that solves a board, using weighted A* over boards packed into
 * 64-bit integers. States leave the queue in order of clicks made plus three times the estimated
 * distance, and the two maps keep the best known cost and predecessor of each state. Once the goal
 * is taken out, the predecessors are followed back to the start to list the clicks.
 */
#include "solver.h"

#include <cstdlib>
#include <queue>
#include <stdexcept>
#include <unordered_map>

namespace {

using State = uint64_t;  // nibble i holds the square in cell i + 1

// Values must lie in 0 to 15, or they spill into neighbouring nibbles. The solved board packs to
// 0x0FEDCBA987654321.
State pack(const Board& board)
{
    State s = 0;
    for (int i = 0; i < 16; ++i)
        s |= State(board[size_t(i)]) << (4 * i);
    return s;
}

int at(State s, int i)
{
    return int((s >> (4 * i)) & 0xF);
}

int gapOf(State s)
{
    for (int i = 0; i < 16; ++i)
        if (at(s, i) == 0)
            return i;
    throw std::logic_error("board without a gap");
}

// The gap is left out so that one slide changes the sum by exactly 1.
int distance(State s)
{
    int d = 0;
    for (int i = 0; i < 16; ++i) {
        const int square = at(s, i);
        if (square != 0)
            d += std::abs(i % 4 - (square - 1) % 4) + std::abs(i / 4 - (square - 1) / 4);
    }
    return d;
}

// Works by OR, so the nibble at gap must be 0; adjacency is the caller's job.
State slide(State s, int gap, int from)
{
    const State tile = State(at(s, from));
    s &= ~(State(0xF) << (4 * from));
    return s | (tile << (4 * gap));
}

}  // namespace

std::vector<int32_t> solveByClicks(const Board& start)
{
    Board solved{};
    for (int i = 0; i < 15; ++i)
        solved[size_t(i)] = i + 1;
    const State goal = pack(solved);

    struct Entry {
        int priority;
        int cost;
        State state;
        // Reversed, because priority_queue hands out its largest element and the lowest priority
        // is wanted first.
        bool operator<(const Entry& other) const { return priority > other.priority; }
    };
    std::priority_queue<Entry> open;
    std::unordered_map<State, State> cameFrom;  // state -> previous state
    std::unordered_map<State, int> cost;
    const State first = pack(start);
    open.push({3 * distance(first), 0, first});
    cost[first] = 0;
    // The start is its own predecessor, so a board solved already passes the goal check and yields
    // no clicks.
    cameFrom[first] = first;

    while (!open.empty()) {
        const Entry e = open.top();
        open.pop();
        if (e.state == goal)
            break;
        // A cheaper route pushes a second entry and leaves the old one queued; the old cost no
        // longer matches, so it is dropped here.
        if (e.cost != cost[e.state])
            continue;
        const int gap = gapOf(e.state);
        const int r = gap / 4, c = gap % 4;
        const int neighbours[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& [nr, nc] : neighbours) {
            if (nr < 0 || nr > 3 || nc < 0 || nc > 3)
                continue;
            const State next = slide(e.state, gap, nr * 4 + nc);
            const auto known = cost.find(next);
            if (known != cost.end() && known->second <= e.cost + 1)
                continue;
            cost[next] = e.cost + 1;
            cameFrom[next] = e.state;
            open.push({e.cost + 1 + 3 * distance(next), e.cost + 1, next});
        }
        if (cost.size() > 20'000'000)
            throw std::runtime_error("search too large");
    }
    if (!cameFrom.count(goal))
        throw std::runtime_error("no solution");

    // The cell clicked at each step is where the gap goes next.
    std::vector<int32_t> clicks;
    for (State s = goal; s != first; s = cameFrom[s])
        clicks.insert(clicks.begin(), gapOf(s) + 1);
    return clicks;
}
