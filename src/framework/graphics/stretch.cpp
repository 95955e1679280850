#include "framework/graphics/stretch.h"

#include <algorithm>

namespace stretch {

std::vector<int32_t> sources(int32_t size, int32_t shown)
{
    std::vector<int32_t> indices;
    if (size <= 0 || shown <= 0)
        return indices;
    // The painter's own arithmetic: the scale as a double, the step truncated
    // to 16.16 fixed point, the first sample half a step in, rounded up. The
    // painter keeps the running position in 32 bits; 64 bits give the same
    // indices wherever it does not overflow and stay inside the picture
    // where it would (pictures tens of thousands of pixels across).
    const double scale = double(shown) / double(size);
    const int64_t step = int64_t(65536.0 / scale);
    int64_t at = (step + 1) / 2 - 1;  // half a step, rounded up
    indices.resize(size_t(shown));
    for (int32_t& index : indices) {
        index = int32_t(std::clamp<int64_t>(at >> 16, 0, size - 1));
        at += step;
    }
    return indices;
}

bmp::Sampling sampling(int32_t width, int32_t height, int32_t shownWidth, int32_t shownHeight)
{
    return bmp::Sampling{sources(width, shownWidth), sources(height, shownHeight)};
}

}  // namespace stretch
