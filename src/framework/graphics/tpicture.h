#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/graphics/tbitmap.h"

// The picture an image control shows: absent, or a bitmap.
class TPicture {
public:
    // Picks the picture kind by the name's extension, compared without regard
    // to case; ".bmp" reads a Windows bitmap. On failure raises Exception and
    // keeps what it had. With Sampling set, only the sampled pixels are kept.
    void LoadFromFile(const std::string& path);

    // Which pixels a loaded picture keeps, chosen once its size is known;
    // unset, the whole picture. An image control that stretches its picture
    // sets it to the pixels it shows.
    bmp::SamplingFor Sampling;

    bool HasGraphic() const { return bitmap_ != nullptr; }
    TBitmap* Graphic() const { return bitmap_.get(); }

    // The picture's bitmap, created (with no image) when there is none yet.
    TBitmap& Bitmap();

    // Raised when the picture is replaced or its pixels change.
    std::function<void()> OnChange;

private:
    void adopt(std::unique_ptr<TBitmap> bitmap);
    std::unique_ptr<TBitmap> bitmap_;
};
