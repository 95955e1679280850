#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/bmp/icon_file.h"

namespace bmptest {

// The images of an icon file's directory that can be read, in its order, each
// read with ico::read as the program reads the one it shows.
std::vector<ico::Image> iconImages(const uint8_t* data, size_t size);

}  // namespace bmptest
