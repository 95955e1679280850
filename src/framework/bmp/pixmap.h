#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace bmp {

// Gives a pixel store back the way it was made.
struct StoreRelease {
    size_t mappedBytes = 0;  // an anonymous mapping of this size, or 0 for the heap
    void operator()(uint32_t* p) const;
};

// Pixels as 0xTTRRGGBB words, rows from top to bottom without padding. The top
// byte TT carries nothing: decoders write 0xFF, and a pixel nobody wrote stays
// 0x00000000, which is black too. A fresh store is zeroed memory, so the black
// of pixels a file does not hold costs no resident memory (untouched pages).
// The layout matches QImage::Format_RGB32, which ignores the top byte, so the
// window layer can show a pixmap without converting it. Whoever compares
// colours reads them through opaque() (TBitmap::Pixel does).
struct Pixmap {
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint32_t[], StoreRelease> data;

    bool empty() const { return width <= 0 || height <= 0 || !data; }
    // The size of a width x height store.
    size_t bytes() const { return size_t(width) * size_t(height) * sizeof(uint32_t); }
    uint32_t* row(int32_t y) { return data.get() + size_t(y) * size_t(width); }
    const uint32_t* row(int32_t y) const { return data.get() + size_t(y) * size_t(width); }

    // Zeroed (black) storage for width x height pixels; both must be positive
    // and already checked against the size bound by the caller. Throws
    // std::bad_alloc.
    static Pixmap allocate(int32_t width, int32_t height);
};

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// A stored word as the colour it shows, 0xFFRRGGBB.
constexpr uint32_t opaque(uint32_t word)
{
    return word | kOpaqueBlack;
}

}  // namespace bmp
