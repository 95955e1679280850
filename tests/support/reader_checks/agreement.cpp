/*
 * Decodes one input whole from memory, whole from a file, sampled and windowed, then compares the
 * results. decodeEveryWay also records the sampling and the window it asked for, because
 * disagreement needs them to map each kept pixel back to the whole picture. The whole decode from
 * memory is the reference: statuses are compared with its status first, and its own soundness is
 * checked before its pixels judge the others.
 */
#include "agreement.h"

#include <algorithm>
#include <cstring>

#include "store_pages.h"

namespace bmptest {

Decodes decodeEveryWay(const uint8_t* data, size_t size, int fd, const Ways& ways)
{
    Decodes d;
    bmp::MemorySource memory(data, size);
    d.whole = bmp::decode(memory, bmp::Whole{});

    bmp::FileSource wholeFile(fd, size, ways.wholeBuffer);
    d.fromFile = bmp::decode(wholeFile, bmp::Whole{});

    // Keeps a copy of the sampling handed to the decoder; chosen stays empty if the decoder never
    // asks for one.
    const bmp::SamplingFor sampling = [&](int32_t width, int32_t height) {
        d.chosen = ways.sampling(width, height);
        return d.chosen;
    };
    if (ways.sampledFromMemory) {
        d.sampled = bmp::decode(memory, sampling);
    } else {
        bmp::FileSource sampledFile(fd, size, ways.sampledBuffer);
        d.sampled = bmp::decode(sampledFile, sampling);
    }

    // The window is chosen from the picture's size, so the whole decode has to come first.
    if (d.whole.status == bmp::Status::ok)
        d.asked = ways.window(d.whole.pixels.width, d.whole.pixels.height);
    bmp::FileSource windowFile(fd, size, ways.windowBuffer);
    d.window = bmp::decode(windowFile, d.asked);
    return d;
}

std::string disagreement(const Decodes& d)
{
    const bmp::Status status = d.whole.status;
    if (d.fromFile.status != status || d.sampled.status != status || d.window.status != status)
        return "a decode's status differs from the whole decode's";
    if (std::strcmp(bmp::message(d.fromFile.status), bmp::message(status)) != 0)
        return "the file's message differs from the whole decode's";
    if (status != bmp::Status::ok) {
        if (!d.whole.pixels.empty() || !d.fromFile.pixels.empty() || !d.sampled.pixels.empty() ||
            !d.window.pixels.empty())
            return "a failed decode kept pixels";
        return "";
    }
    if (std::string why = unsound(d.whole); !why.empty())
        return "the whole decode: " + why;
    const bmp::Pixmap& pixels = d.whole.pixels;
    if (!samePixels(pixels, d.fromFile.pixels))
        return "the file's whole decode has other pixels";

    if (d.chosen.columns.empty() || d.chosen.rows.empty()) {
        if (!d.sampled.pixels.empty())
            return "a sampling that keeps nothing kept pixels";
    } else if (d.sampled.pixels.width != int32_t(d.chosen.columns.size()) ||
               d.sampled.pixels.height != int32_t(d.chosen.rows.size())) {
        return "the sampled decode is not of the sampling's size";
    }
    // The sizes match by now, so x and y index both the sampled pixels and the chosen lists. When
    // either list is empty, nothing is compared.
    for (size_t y = 0; y < d.chosen.rows.size(); ++y)
        for (size_t x = 0; x < d.chosen.columns.size(); ++x)
            if (d.sampled.pixels.row(int32_t(y))[x] != pixels.row(d.chosen.rows[y])[d.chosen.columns[x]])
                return "sampled pixel " + std::to_string(x) + ", " + std::to_string(y) + " differs";

    // Clamping right to at least left turns an inverted window into an empty one: in a picture 10
    // wide, left 8 and right 5 become 8 and 8, while left -3 and right 4 become 0 and 4.
    const int32_t left = std::clamp(d.asked.left, 0, pixels.width);
    const int32_t right = std::clamp(d.asked.right, left, pixels.width);
    const int32_t top = std::clamp(d.asked.top, 0, pixels.height);
    const int32_t bottom = std::clamp(d.asked.bottom, top, pixels.height);
    if (d.window.left != left || d.window.top != top)
        return "the window does not start at its clipped corner";
    const bool kept = right > left && bottom > top;
    // The first test holds when pixels are missing from a window that overlaps the picture, or
    // present for one that does not.
    if (d.window.pixels.empty() == kept ||
        (kept && (d.window.pixels.width != right - left || d.window.pixels.height != bottom - top)))
        return "the window is not of its clipped size";
    for (int32_t y = 0; kept && y < d.window.pixels.height; ++y)
        for (int32_t x = 0; x < d.window.pixels.width; ++x)
            if (d.window.pixels.row(y)[x] != pixels.row(top + y)[left + x])
                return "window pixel " + std::to_string(x) + ", " + std::to_string(y) + " differs";
    return "";
}

std::string unsound(const bmp::Result& result)
{
    if (result.status != bmp::Status::ok)
        return result.pixels.empty() ? "" : "pixels kept by a failed decode";
    // Widened before multiplying, since 65536 x 65536 does not fit in 32 bits.
    if (result.pixels.empty() || int64_t(result.pixels.width) * result.pixels.height > bmp::kMaxPixels)
        return "no pixels, or more than the bound";
    if (!wordsWellFormed(result.pixels))
        return "a word neither untouched black nor a written colour";
    return "";
}

}  // namespace bmptest
