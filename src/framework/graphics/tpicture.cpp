/*
 * Loads pictures from disk and reports replacements and pixel changes through one event. Loaded
 * and newly made bitmaps both pass through adopt, which hooks the canvas's change event to the
 * picture's.
 */
#include "framework/graphics/tpicture.h"

#include <algorithm>
#include <cctype>

#include "framework/graphics/exception.h"

namespace {

std::string lowerExtension(const std::string& path)
{
    // A dot before the last slash belongs to a folder: "/a.b/pic" has no extension.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

}  // namespace

void TPicture::LoadFromFile(const std::string& path)
{
    const std::string ext = lowerExtension(path);
    if (ext != "bmp")
        throw Exception("Unknown picture file extension (." + ext + ")");
    // Filled before it is adopted, so a load that throws leaves the current picture in place.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromFile(path, Sampling ? TBitmap::Keep(Sampling) : TBitmap::Keep());
    adopt(std::move(bitmap));
}

TBitmap& TPicture::Bitmap()
{
    if (!bitmap_)
        adopt(std::make_unique<TBitmap>());
    return *bitmap_;
}

void TPicture::adopt(std::unique_ptr<TBitmap> bitmap)
{
    bitmap_ = std::move(bitmap);
    if (bitmap_)
        bitmap_->Canvas().OnChange = [this] {
            // Looked up at each change, so a handler set after the bitmap was adopted is called
            // too.
            if (OnChange)
                OnChange();
        };
    if (OnChange)
        OnChange();
}
