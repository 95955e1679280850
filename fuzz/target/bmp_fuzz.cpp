// libFuzzer entry for the bitmap reader, with the program's own bound on the
// pixel count. Besides the sanitizers' checks it makes sure that
// - every stored word is black left untouched (0) or a written colour
//   (top byte 0xFF);
// - a sampled decode and a windowed decode, chosen from the input's bytes,
//   give the same status as the whole decode and exactly its pixels.
#include <algorithm>
#include <cstdlib>

#include "bmp_decode.h"

namespace {

// Stores up to this many pixels are checked word by word; larger ones (a
// header claiming a huge picture) at their first and last rows and at the
// sampled pixels.
constexpr int64_t kScannedPixels = int64_t(1) << 22;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool wellFormed(uint32_t word)
{
    return word == 0 || (word >> 24) == 0xFF;
}

void checkRow(const Pixmap& pixels, int32_t y)
{
    for (int32_t x = 0; x < pixels.width; ++x)
        check(wellFormed(pixels.row(y)[x]));
}

// A few non-decreasing positions in [0, limit), repeats allowed.
std::vector<int32_t> positions(uint32_t& seed, int32_t limit)
{
    std::vector<int32_t> list(1 + (seed >> 8) % 9);
    for (int32_t& p : list) {
        seed = seed * 1103515245u + 12345u;
        p = int32_t((uint64_t(seed >> 4) * uint64_t(limit)) >> 28);
    }
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bmp::Result whole = bmp::decode(data, size);
    uint32_t seed = uint32_t(size) * 2654435761u;
    for (size_t i = 0; i < size && i < 64; ++i)
        seed = (seed ^ data[i]) * 16777619u;

    bmp::Sampling chosen;
    const bmp::Result sampled = bmp::decode(data, size, [&](int32_t width, int32_t height) {
        chosen.columns = positions(seed, width);
        chosen.rows = positions(seed, height);
        return chosen;
    });
    int32_t left = 0, top = 0;
    bmp::MemorySource source(data, size);
    const bmp::Result window =
        bmp::decode(source, bmp::kMaxPixels, [&](int32_t width, int32_t height, bmp::Axis& columns, bmp::Axis& rows) {
            left = int32_t(seed % uint32_t(width));
            top = int32_t((seed >> 7) % uint32_t(height));
            columns = bmp::Axis::run(left, std::min(width - left, 1 + int32_t(seed >> 20) % 40));
            rows = bmp::Axis::run(top, std::min(height - top, 1 + int32_t(seed >> 14) % 40));
        });

    check(sampled.status == whole.status && window.status == whole.status);
    if (whole.status != bmp::Status::ok) {
        check(whole.pixels.empty() && sampled.pixels.empty() && window.pixels.empty());
        return 0;
    }
    const Pixmap& pixels = whole.pixels;
    check(!pixels.empty() && int64_t(pixels.width) * pixels.height <= bmp::kMaxPixels);
    if (int64_t(pixels.width) * pixels.height <= kScannedPixels) {
        for (int32_t y = 0; y < pixels.height; ++y)
            checkRow(pixels, y);
    } else {
        checkRow(pixels, 0);
        checkRow(pixels, pixels.height - 1);
    }

    check(sampled.pixels.width == int32_t(chosen.columns.size()));
    check(sampled.pixels.height == int32_t(chosen.rows.size()));
    for (size_t y = 0; y < chosen.rows.size(); ++y)
        for (size_t x = 0; x < chosen.columns.size(); ++x)
            check(sampled.pixels.row(int32_t(y))[x] == pixels.row(chosen.rows[y])[chosen.columns[x]]);
    for (int32_t y = 0; y < window.pixels.height; ++y)
        for (int32_t x = 0; x < window.pixels.width; ++x)
            check(window.pixels.row(y)[x] == pixels.row(top + y)[left + x]);
    return 0;
}
