#pragma once
#include <functional>

#include "framework/graphics/trect.h"

class TBitmap;

// The drawing surface of a bitmap.
class TCanvas {
public:
    explicit TCanvas(TBitmap& owner) : owner_(owner) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Copies source's pixels in sourceRect onto dest of this surface, scaled
    // by dropping or repeating pixels when the sizes differ (the program's own
    // copies are always 1:1). Only pixels inside this bitmap are written;
    // source pixels outside the source bitmap, or of an empty one, read as black.
    // Both rectangles are in picture coordinates: a bitmap holding part of a
    // picture (TBitmap::Origin) holds it at its place, black all around.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

    // Raised after the surface's pixels have changed.
    std::function<void()> OnChange;

private:
    TBitmap& owner_;
};
