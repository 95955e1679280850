#pragma once
#include <cstddef>
#include <cstdint>

namespace memory {

// The whole memory pages inside a range of bytes, for advice to the kernel
// that must reach no byte outside the range.
struct PageRange {
    uintptr_t begin = 0;
    uintptr_t end = 0;  // at or before begin when no whole page lies inside

    bool empty() const { return end <= begin; }
    void* start() const { return reinterpret_cast<void*>(begin); }
    size_t bytes() const { return empty() ? 0 : size_t(end - begin); }
};

// The pages of `page` bytes (a power of two) that lie wholly inside the
// `bytes` bytes at `start`.
inline PageRange pagesInside(const void* start, size_t bytes, uintptr_t page)
{
    const uintptr_t first = reinterpret_cast<uintptr_t>(start);
    return PageRange{(first + page - 1) & ~(page - 1), (first + bytes) & ~(page - 1)};
}

}  // namespace memory
