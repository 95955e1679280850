#pragma once
#include "framework/bmp/detail/inside.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bmp {

// The source positions kept along one axis of a picture, in destination
// order: either the run first, first + 1, ... (count of them), or an explicit
// non-decreasing list. A run needs no memory, however long.
struct Axis {
    int32_t first = 0;
    int32_t count = 0;
    const std::vector<int32_t>* list = nullptr;

    static Axis run(int32_t first, int32_t count) { return Axis{first, count, nullptr}; }
    static Axis of(const std::vector<int32_t>& list) { return Axis{0, int32_t(list.size()), &list}; }

    bool isRun() const { return list == nullptr; }
    int32_t size() const { return count; }
    int32_t at(int32_t i) const { return list ? (*list)[size_t(i)] : first + i; }
    int32_t last() const { return at(count - 1); }

    // Destination indices [begin, end) of the source positions in [from, to).
    void within(int64_t from, int64_t to, int32_t& begin, int32_t& end) const
    {
        if (!list) {
            begin = int32_t(std::clamp<int64_t>(from - first, 0, count));
            end = int32_t(std::clamp<int64_t>(to - first, begin, count));
            return;
        }
        begin = int32_t(std::lower_bound(list->begin(), list->end(), from) - list->begin());
        end = int32_t(std::lower_bound(list->begin() + begin, list->end(), to) - list->begin());
    }
};

}  // namespace bmp
