/*
 * Fills a bitmap object from a file, from memory or with plain white. Both loads go through
 * load(), which decodes first and raises an exception on failure, so the old image is replaced
 * only by a good result. Each change of image ends in the two-argument Assign, which stores pixels
 * and origin together and then notifies the canvas.
 */
#include "framework/graphics/tbitmap.h"

#include <algorithm>

#include "framework/graphics/exception.h"

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromFile(const std::string& path, const Keep& keep)
{
    uint64_t size = 0;
    const bmp::Descriptor file(bmp::openRegularFile(path.c_str(), size));
    if (file.get() < 0)
        throw Exception("Cannot open file " + path);
    bmp::FileSource source(file.get(), size);
    load(source, keep);
}

void TBitmap::LoadFromMemory(const uint8_t* data, size_t size, const Keep& keep)
{
    bmp::MemorySource source(data, size);
    load(source, keep);
}

void TBitmap::load(bmp::Source& source, const Keep& keep)
{
    bmp::Result result = bmp::decode(source, keep);
    if (result.status != bmp::Status::ok && result.status != bmp::Status::empty)
        throw Exception(bmp::message(result.status));
    Assign(std::move(result.pixels), TPoint{result.left, result.top});
}

void TBitmap::SetSize(int32_t width, int32_t height)
{
    // A size that is not positive or is too large empties the bitmap instead of raising an error.
    if (width <= 0 || height <= 0 || int64_t(width) * height > bmp::kMaxPixels) {
        Assign(bmp::Pixmap{});
        return;
    }
    bmp::Pixmap pixels = bmp::Pixmap::allocate(width, height);
    std::fill_n(pixels.data.get(), size_t(width) * size_t(height), bmp::kOpaqueWhite);
    Assign(std::move(pixels));
}

void TBitmap::Assign(bmp::Pixmap pixels)
{
    Assign(std::move(pixels), TPoint{});
}

void TBitmap::Assign(bmp::Pixmap pixels, TPoint origin)
{
    pixels_ = std::move(pixels);
    origin_ = origin;
    // Called last, so the handler already sees the new pixels and origin.
    if (canvas_->OnChange)
        canvas_->OnChange();
}
