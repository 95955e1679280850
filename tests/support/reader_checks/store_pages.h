#pragma once
#include <cstddef>
#include <functional>

#include "framework/bmp/pixmap.h"

// Checks over whole pixel stores that cost what a decode wrote, not what the
// picture's size claims. A store that is a mapping of its own starts as
// untouched pages that read as zero, so only the pages the system holds for
// it can hold anything else; a store on the heap is visited whole.
namespace bmptest {

// Calls visit(begin, end) for the word ranges of the store that may hold
// non-zero words, in order; nothing for an empty store.
void forEachHeldSpan(const bmp::Pixmap& pixels, const std::function<void(size_t begin, size_t end)>& visit);

// Every word is black left untouched (0) or a written colour (top byte 0xFF).
bool wordsWellFormed(const bmp::Pixmap& pixels);

// The same size and the same words.
bool samePixels(const bmp::Pixmap& a, const bmp::Pixmap& b);

}  // namespace bmptest
