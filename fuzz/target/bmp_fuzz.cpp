// libFuzzer entry for the bitmap reader. Besides the sanitizers' checks it
// makes sure a decoded image has every pixel written: fresh allocations are
// filled with a byte whose alpha is not opaque, and every pixel must be.
#include <cstdlib>

#include "bmp_reader.h"

namespace {

// Small enough that headers asking for the most pixels still decode quickly.
constexpr int64_t kFuzzMaxPixels = int64_t(1) << 21;

}  // namespace

extern "C" const char* __asan_default_options()
{
    return "max_malloc_fill_size=2147483647:malloc_fill_byte=190";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bmp::Result result = bmp::decode(data, size, kFuzzMaxPixels);
    if (result.status != bmp::Status::ok) {
        if (!result.pixels.empty())
            std::abort();
        return 0;
    }
    const Pixmap& pixels = result.pixels;
    if (pixels.empty() || int64_t(pixels.width) * pixels.height > kFuzzMaxPixels)
        std::abort();
    const uint32_t* p = pixels.data.get();
    const size_t count = size_t(pixels.width) * size_t(pixels.height);
    uint32_t all = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i)
        all &= p[i];
    if ((all >> 24) != 0xFF)
        std::abort();
    return 0;
}
