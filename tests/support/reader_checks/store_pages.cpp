#include "store_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace bmptest {
namespace {

size_t wordsOf(const bmp::Pixmap& pixels)
{
    return pixels.empty() ? 0 : size_t(pixels.width) * size_t(pixels.height);
}

size_t pageWords()
{
    return size_t(::sysconf(_SC_PAGESIZE)) / sizeof(uint32_t);
}

// One flag per page of the store (the last one partial): whether it may hold
// non-zero words. A page swapped out reads as not held, which can only make
// a check miss a fault, never report one.
std::vector<unsigned char> heldPages(const bmp::Pixmap& pixels)
{
    const size_t words = wordsOf(pixels), page = pageWords();
    std::vector<unsigned char> held((words + page - 1) / page, 1);
    const size_t mapped = pixels.data.get_deleter().mappedBytes;
    if (mapped > 0 && ::mincore(pixels.data.get(), mapped, held.data()) != 0)
        held.assign(held.size(), 1);
    for (unsigned char& flag : held)
        flag &= 1;
    return held;
}

void forEachSpanOf(const std::vector<unsigned char>& held, size_t words,
                   const std::function<void(size_t, size_t)>& visit)
{
    const size_t page = pageWords();
    for (size_t i = 0; i < held.size();) {
        if (!held[i]) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < held.size() && held[j])
            ++j;
        visit(i * page, std::min(words, j * page));
        i = j;
    }
}

}  // namespace

void forEachHeldSpan(const bmp::Pixmap& pixels, const std::function<void(size_t, size_t)>& visit)
{
    forEachSpanOf(heldPages(pixels), wordsOf(pixels), visit);
}

bool wordsWellFormed(const bmp::Pixmap& pixels)
{
    bool good = true;
    const uint32_t* words = pixels.data.get();
    forEachHeldSpan(pixels, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end && good; ++i)
            good = words[i] == 0 || (words[i] >> 24) == 0xFF;
    });
    return good;
}

bool samePixels(const bmp::Pixmap& a, const bmp::Pixmap& b)
{
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    if (a.width != b.width || a.height != b.height)
        return false;
    // Both stores have the same size and so the same kind; a page held by
    // either is compared.
    std::vector<unsigned char> held = heldPages(a);
    const std::vector<unsigned char> also = heldPages(b);
    for (size_t i = 0; i < held.size(); ++i)
        held[i] |= also[i];
    bool same = true;
    forEachSpanOf(held, wordsOf(a), [&](size_t begin, size_t end) {
        same = same && std::memcmp(a.data.get() + begin, b.data.get() + begin, (end - begin) * sizeof(uint32_t)) == 0;
    });
    return same;
}

}  // namespace bmptest
