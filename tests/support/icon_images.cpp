/*
 * Collects the images of an icon's directory that can be read, skipping an entry whose read fails
 * and going on.
 */
#include "icon_images.h"

#include <utility>

namespace bmptest {

std::vector<ico::Image> iconImages(const uint8_t* data, size_t size)
{
    std::vector<ico::Image> images;
    for (const ico::Entry& entry : ico::directory(data, size)) {
        ico::Image image;
        if (ico::read(data, entry, image))
            images.push_back(std::move(image));
    }
    return images;
}

}  // namespace bmptest
