#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// Pixels as 0xFFRRGGBB words, rows from top to bottom without padding.
// The layout matches QImage::Format_RGB32, so the window layer can show a
// pixmap without converting it.
struct Pixmap {
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint32_t[]> data;

    bool empty() const { return width <= 0 || height <= 0 || !data; }
    uint32_t* row(int32_t y) { return data.get() + size_t(y) * size_t(width); }
    const uint32_t* row(int32_t y) const { return data.get() + size_t(y) * size_t(width); }

    // Uninitialised storage for width x height pixels; both must be positive
    // and already checked against the size bound by the caller.
    static Pixmap allocate(int32_t width, int32_t height)
    {
        Pixmap p;
        p.width = width;
        p.height = height;
        p.data.reset(new uint32_t[size_t(width) * size_t(height)]);
        return p;
    }
};

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
