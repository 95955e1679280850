#include "tbitmap.h"

#include <algorithm>

#include "bmp_decode.h"
#include "exception.h"

namespace {

// The part of the picture inside keep, and where that part starts.
bmp::AxesFor windowAxes(const TRect& keep, TPoint& origin)
{
    return [&keep, &origin](int32_t width, int32_t height, bmp::Axis& columns, bmp::Axis& rows) {
        const int32_t left = std::clamp(keep.Left, 0, width), right = std::clamp(keep.Right, left, width);
        const int32_t top = std::clamp(keep.Top, 0, height), bottom = std::clamp(keep.Bottom, top, height);
        origin = TPoint{left, top};
        columns = bmp::Axis::run(left, right - left);
        rows = bmp::Axis::run(top, bottom - top);
    };
}

Pixmap decodeOrThrow(bmp::Source& source, const bmp::AxesFor& axes)
{
    bmp::Result result = bmp::decode(source, bmp::kMaxPixels, axes);
    switch (result.status) {
    case bmp::Status::ok:
    case bmp::Status::empty:
        return std::move(result.pixels);
    default:
        throw Exception(bmp::message(result.status));
    }
}

Pixmap decodeFile(const std::string& path, const bmp::AxesFor& axes)
{
    uint64_t size = 0;
    const bmp::Descriptor file(bmp::openRegularFile(path.c_str(), size));
    if (file.get() < 0)
        throw Exception("Cannot open file " + path);
    bmp::FileSource source(file.get(), size);
    return decodeOrThrow(source, axes);
}

Pixmap decodeMemory(const uint8_t* data, size_t size, const bmp::AxesFor& axes)
{
    bmp::MemorySource source(data, size);
    return decodeOrThrow(source, axes);
}

}  // namespace

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromFile(const std::string& path)
{
    Assign(decodeFile(path, bmp::wholePicture), TPoint{});
}

void TBitmap::LoadFromFile(const std::string& path, const TRect& keep)
{
    TPoint origin;
    Pixmap pixels = decodeFile(path, windowAxes(keep, origin));
    Assign(std::move(pixels), origin);
}

void TBitmap::LoadSampled(const std::string& path, const bmp::SamplingFor& sampling)
{
    bmp::Sampling chosen;
    Assign(decodeFile(path, bmp::sampledAxes(sampling, chosen)), TPoint{});
}

void TBitmap::LoadFromMemory(const uint8_t* data, size_t size)
{
    Assign(decodeMemory(data, size, bmp::wholePicture), TPoint{});
}

void TBitmap::LoadFromMemory(const uint8_t* data, size_t size, const TRect& keep)
{
    TPoint origin;
    Pixmap pixels = decodeMemory(data, size, windowAxes(keep, origin));
    Assign(std::move(pixels), origin);
}

void TBitmap::LoadSampledFromMemory(const uint8_t* data, size_t size, const bmp::SamplingFor& sampling)
{
    bmp::Sampling chosen;
    Assign(decodeMemory(data, size, bmp::sampledAxes(sampling, chosen)), TPoint{});
}

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0 || int64_t(width) * height > bmp::kMaxPixels) {
        Assign(Pixmap{});
        return;
    }
    Pixmap pixels = Pixmap::allocate(width, height);
    std::fill_n(pixels.data.get(), size_t(width) * size_t(height), kOpaqueWhite);
    Assign(std::move(pixels));
}

void TBitmap::Assign(Pixmap pixels)
{
    Assign(std::move(pixels), TPoint{});
}

void TBitmap::Assign(Pixmap pixels, TPoint origin)
{
    pixels_ = std::move(pixels);
    origin_ = origin;
    if (canvas_->OnChange)
        canvas_->OnChange();
}
