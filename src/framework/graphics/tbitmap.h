#pragma once
#include <memory>
#include <string>

#include "pixmap.h"
#include "tcanvas.h"

// A bitmap object. A new one has no image (Empty(), zero size).
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Reads the file as a Windows bitmap, whatever its name. A file of zero
    // bytes gives an empty bitmap. Raises Exception with the loader's message
    // on failure, leaving the bitmap as it was.
    void LoadFromFile(const std::string& path);

    // Gives the bitmap a width x height image filled with white.
    void SetSize(int32_t width, int32_t height);

    int32_t Width() const { return pixels_.empty() ? 0 : pixels_.width; }
    int32_t Height() const { return pixels_.empty() ? 0 : pixels_.height; }
    bool Empty() const { return pixels_.empty(); }

    TCanvas& Canvas() { return *canvas_; }

    // Pixel at (x, y); the caller keeps it inside the image.
    uint32_t Pixel(int32_t x, int32_t y) const { return pixels_.row(y)[x]; }
    const Pixmap& Pixels() const { return pixels_; }
    Pixmap& MutablePixels() { return pixels_; }

    // Takes over an already decoded image.
    void Assign(Pixmap pixels);

private:
    Pixmap pixels_;
    std::unique_ptr<TCanvas> canvas_;
};
