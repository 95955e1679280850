#pragma once
#include "framework/bmp/detail/inside.h"

#include <cstdint>

#include "framework/bmp/pixmap.h"

namespace bmp {

// Zeroed (black) pixel store for a decoded image: pages nobody writes cost no
// memory. Large stores for files big enough to fill them ask the system for
// huge pages: first-touch page faults on a fresh multi-megabyte store
// otherwise cost more than decoding it. Throws std::bad_alloc.
Pixmap allocateImage(int32_t width, int32_t height, uint64_t fileBytes);

}  // namespace bmp
