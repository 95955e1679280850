/*
 * Turns a picture of arbitrary colours into palette indices in two separate steps. medianCut
 * counts the distinct colours, splits them into groups and averages each group into one palette
 * entry. map then gives a pixel the index of its nearest entry and can pass the rounding error on
 * to its neighbours; its palette need not come from medianCut. Both ignore the top byte of a
 * pixel.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace quantize {
namespace {

struct Entry {
    std::array<int, 3> c;  // r, g, b
    uint64_t count;
};

struct Bucket {
    size_t begin, end;  // range in the entry list
};

std::array<int, 3> channels(uint32_t v)
{
    return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

}  // namespace

std::vector<uint32_t> medianCut(const Image& image, int colours)
{
    std::map<uint32_t, uint64_t> histogram;
    for (uint32_t p : image.pixels)
        ++histogram[p & 0xFFFFFF];
    std::vector<Entry> entries;
    entries.reserve(histogram.size());
    for (const auto& [colour, count] : histogram)
        entries.push_back({channels(colour), count});

    std::vector<Bucket> buckets{{0, entries.size()}};
    // Stops early once no bucket holds two different colours, so a picture with fewer colours than
    // asked for keeps them exactly.
    while (int(buckets.size()) < colours) {
        // Split the bucket with the widest channel range, weighted by its share of pixels.
        double best = 0;
        size_t bestIndex = 0;
        int bestAxis = 0;
        for (size_t b = 0; b < buckets.size(); ++b) {
            if (buckets[b].end - buckets[b].begin < 2)
                continue;
            std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
            uint64_t total = 0;
            for (size_t i = buckets[b].begin; i < buckets[b].end; ++i) {
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], entries[i].c[a]);
                    hi[a] = std::max(hi[a], entries[i].c[a]);
                }
                total += entries[i].count;
            }
            for (int a = 0; a < 3; ++a) {
                // The root damps the pixel count: a range of 100 over 400 pixels scores 2000,
                // while a range of 30 over 10000 pixels scores 3000 and is split first.
                const double score = double(hi[a] - lo[a]) * std::sqrt(double(total));
                if (score > best)
                    best = score, bestIndex = b, bestAxis = a;
            }
        }
        if (best <= 0)
            break;
        Bucket& bucket = buckets[bestIndex];
        auto first = entries.begin() + std::ptrdiff_t(bucket.begin),
             last = entries.begin() + std::ptrdiff_t(bucket.end);
        std::sort(first, last, [bestAxis](const Entry& a, const Entry& b) { return a.c[bestAxis] < b.c[bestAxis]; });
        uint64_t total = 0, half = 0;
        for (auto it = first; it != last; ++it)
            total += it->count;
        size_t split = bucket.begin;
        // Stops at the entry where the running count reaches half the total. Counts 1, 1, 6, 2
        // stop at index 2, and the +1 below puts that entry in the lower part.
        while (split < bucket.end - 1 && (half += entries[split].count) * 2 < total)
            ++split;
        // The clamp keeps both parts non-empty: with counts 1 and 9 the walk ends at index 1, and
        // 2 is pulled back to 1.
        split = std::clamp(split + 1, bucket.begin + 1, bucket.end - 1);
        const Bucket upper{split, bucket.end};
        // Must come before push_back, which may reallocate the vector and leave the reference
        // dangling.
        bucket.end = split;
        buckets.push_back(upper);
    }

    std::vector<uint32_t> palette;
    for (const Bucket& b : buckets) {
        double sum[3] = {0, 0, 0};
        double total = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            for (int a = 0; a < 3; ++a)
                sum[a] += double(entries[i].c[a]) * double(entries[i].count);
            total += double(entries[i].count);
        }
        uint32_t v = 0;
        for (int a = 0; a < 3; ++a)
            v = v << 8 | uint32_t(std::lround(sum[a] / total));
        palette.push_back(v);
    }
    // Different buckets can round to the same average. unique drops only adjacent equals, hence
    // the sort.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

IndexedImage map(const Image& image, const std::vector<uint32_t>& palette, float ditherStrength)
{
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("palette size");
    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    out.palette = palette;
    out.indices.resize(image.pixels.size());

    std::vector<std::array<float, 3>> pal;
    for (uint32_t p : palette) {
        const auto c = channels(p);
        pal.push_back({float(c[0]), float(c[1]), float(c[2])});
    }
    const size_t w = size_t(image.width);
    // Two error rows that swap roles by the parity of y. The spare cell at either end takes the
    // writes to x - 1 and x + 1 at the picture's edges.
    std::vector<std::array<float, 3>> error(2 * (w + 2), {0, 0, 0});
    for (int y = 0; y < image.height; ++y) {
        std::array<float, 3>* cur = error.data() + (y & 1) * (w + 2) + 1;
        std::array<float, 3>* next = error.data() + ((y + 1) & 1) * (w + 2) + 1;
        // From the second line on, this row still holds the errors read as cur one line ago; they
        // must go before new ones are added.
        std::fill(next - 1, next + w + 1, std::array<float, 3>{0, 0, 0});
        for (int x = 0; x < image.width; ++x) {
            const auto c = channels(image.at(x, y));
            std::array<float, 3> want;
            for (int a = 0; a < 3; ++a)
                want[a] = std::clamp(float(c[a]) + cur[x][a] * ditherStrength, 0.0f, 255.0f);
            size_t best = 0;
            float bestDistance = 1e30f;
            for (size_t i = 0; i < pal.size(); ++i) {
                const float dr = want[0] - pal[i][0], dg = want[1] - pal[i][1], db = want[2] - pal[i][2];
                const float d = 0.30f * dr * dr + 0.59f * dg * dg + 0.11f * db * db;
                if (d < bestDistance)
                    bestDistance = d, best = i;
            }
            out.indices[size_t(y) * w + size_t(x)] = uint8_t(best);
            for (int a = 0; a < 3; ++a) {
                // Measured from the corrected colour, so earlier error travels on. An error of 16
                // becomes 7 to the right and 3, 5 and 1 in the row below.
                const float e = want[a] - pal[best][a];
                cur[x + 1][a] += e * 7 / 16;
                next[x - 1][a] += e * 3 / 16;
                next[x][a] += e * 5 / 16;
                next[x + 1][a] += e * 1 / 16;
            }
        }
    }
    return out;
}

}  // namespace quantize
