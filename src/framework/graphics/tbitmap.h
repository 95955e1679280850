#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/bmp/bmp.h"
#include "framework/bmp/pixmap.h"
#include "framework/graphics/tcanvas.h"
#include "framework/graphics/trect.h"

// A bitmap object. A new one has no image (Empty(), zero size).
//
// A bitmap may hold only part of a picture: its pixels then start at Origin()
// in the picture, and the bitmap's pixel reads (Pixel, and CopyRect with it as
// the source) take picture coordinates, reading black outside the part held.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // What a load keeps of the picture: all of it (the default), only the part
    // inside a rectangle (picture coordinates, clipped to the picture; one that
    // misses it leaves an empty bitmap), or a sampling (columns.size() x
    // rows.size() pixels, pixel (x, y) being picture pixel (columns[x], rows[y])).
    struct Keep : bmp::Request {
        using bmp::Request::Request;
        Keep() = default;
        Keep(const TRect& part) : bmp::Request(bmp::Window{part.Left, part.Top, part.Right, part.Bottom}) {}
    };

    // Every load reads the file as a Windows bitmap, whatever its name. Only
    // regular files are opened, so a pipe or a device never blocks. A file of
    // zero bytes gives an empty bitmap. On failure each raises Exception with
    // the loader's message and leaves the bitmap as it was.
    void LoadFromFile(const std::string& path, const Keep& keep = {});
    // The same for a bitmap file already in memory (built into the program).
    void LoadFromMemory(const uint8_t* data, size_t size, const Keep& keep = {});

    // Gives the bitmap a width x height image filled with white.
    void SetSize(int32_t width, int32_t height);

    // The size of the part held.
    int32_t Width() const { return pixels_.empty() ? 0 : pixels_.width; }
    int32_t Height() const { return pixels_.empty() ? 0 : pixels_.height; }
    bool Empty() const { return pixels_.empty(); }
    // Where the part held lies in the picture; (0, 0) unless loaded with keep.
    TPoint Origin() const { return origin_; }

    TCanvas& Canvas() { return *canvas_; }

    // Colour (0xFFRRGGBB) of picture pixel (x, y); black outside the part held.
    uint32_t Pixel(int32_t x, int32_t y) const
    {
        const int64_t px = int64_t(x) - origin_.x, py = int64_t(y) - origin_.y;
        if (pixels_.empty() || px < 0 || py < 0 || px >= pixels_.width || py >= pixels_.height)
            return bmp::kOpaqueBlack;
        return bmp::opaque(pixels_.row(int32_t(py))[px]);
    }
    // The part held, its (0, 0) at Origin(). Words as described in pixmap.h.
    const bmp::Pixmap& Pixels() const { return pixels_; }
    bmp::Pixmap& MutablePixels() { return pixels_; }

    // Takes over an already decoded image; the origin becomes (0, 0).
    void Assign(bmp::Pixmap pixels);

private:
    void load(bmp::Source& source, const Keep& keep);
    void Assign(bmp::Pixmap pixels, TPoint origin);

    bmp::Pixmap pixels_;
    TPoint origin_;
    std::unique_ptr<TCanvas> canvas_;
};
