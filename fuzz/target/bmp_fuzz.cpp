// libFuzzer entry for the bitmap reader, with the program's own bound on the
// pixel count. Each input is decoded whole from memory, and then the way the
// program loads a picture: opened as a file and read through the file source,
// whole, sampled (at times from memory instead) and windowed, and row by row
// from the top as the command-line decoder streams it; each file source with
// a small buffer chosen from the input's bytes, so that reads cross the
// buffer's edges. Then once with a read that fails part way, and once as if
// the file had shrunk since it was opened. Besides the sanitizers' checks,
// the decodes must agree (tests/support/agreement.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "agreement.h"
#include "failing_source.h"
#include "input_file.h"
#include "store_pages.h"
#include "streamed_rows.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

uint32_t next(uint32_t& seed)
{
    seed = seed * 1103515245u + 12345u;
    return seed;
}

// Up to nine non-decreasing positions in [0, limit), repeats allowed; at
// times none, which keeps nothing.
std::vector<int32_t> positions(uint32_t& seed, int32_t limit)
{
    std::vector<int32_t> list((seed >> 8) % 10);
    for (int32_t& p : list)
        p = int32_t((uint64_t(next(seed) >> 4) * uint64_t(limit)) >> 28);
    std::sort(list.begin(), list.end());
    return list;
}

// Mostly a few dozen bytes, at times a single one, at times a few thousand;
// a file of the corpus is a few hundred or a few thousand.
size_t bufferBytes(uint32_t& seed)
{
    const uint32_t r = next(seed) >> 8;
    switch (r % 8) {
    case 0:
        return 1;
    case 1:
        return 512 + (r >> 3) % 4096;
    default:
        return 1 + (r >> 3) % 97;
    }
}

void setUpFailed(const char* what)
{
    std::fprintf(stderr, "bmp_fuzz: %s\n", what);
    std::abort();
}

void checkNoFault(const std::string& why)
{
    if (!why.empty()) {
        std::fprintf(stderr, "bmp_fuzz: %s\n", why.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static InputFile file;
    if (!file.hold(data, size))
        setUpFailed("cannot write the input to a file in memory (memfd_create)");
    uint64_t fileSize = 0;
    const bmp::Descriptor fd(bmp::openRegularFile(file.path(), fileSize));
    if (fd.get() < 0)
        setUpFailed("cannot open the input's file through /proc/self/fd");
    check(fileSize == size);

    uint32_t seed = uint32_t(size) * 2654435761u;
    for (size_t i = 0; i < size && i < 64; ++i)
        seed = (seed ^ data[i]) * 16777619u;

    bmptest::Ways ways;
    ways.wholeBuffer = bufferBytes(seed);
    ways.sampling = [&seed](int32_t width, int32_t height) {
        bmp::Sampling chosen;
        chosen.columns = positions(seed, width);
        chosen.rows = positions(seed, height);
        return chosen;
    };
    // Sampled loads come from files (the file chooser's previews) and from
    // memory (pictures the program carries): about half the inputs each way.
    ways.sampledFromMemory = next(seed) & 0x10000;
    ways.sampledBuffer = bufferBytes(seed);
    ways.windowBuffer = bufferBytes(seed);
    ways.window = [&seed](int32_t width, int32_t height) {
        const int32_t left = int32_t(seed % uint32_t(width)), top = int32_t((seed >> 7) % uint32_t(height));
        return bmp::Window{left, top, left + 1 + int32_t(seed >> 20) % 40, top + 1 + int32_t(seed >> 14) % 40};
    };
    const bmptest::Decodes d = bmptest::decodeEveryWay(data, size, fd.get(), ways);

    checkNoFault(bmptest::disagreement(d));
    if (d.whole.status == bmp::Status::ok) {
        bmp::FileSource rowsSource(fd.get(), size, bufferBytes(seed));
        check(bmptest::streamedRowsMatch(rowsSource, d.whole.pixels, 1 + int32_t(next(seed) >> 8) % 700));
    }

    // A read fails part way, mostly early, at times late: the load ends with
    // a read error and keeps no pixels; where no read failed, it is the
    // whole decode.
    bmp::FileSource failingFile(fd.get(), size, bufferBytes(seed));
    const uint32_t r = next(seed) >> 8;
    bmptest::FailingSource failing(failingFile, r % 4 == 0 ? (r >> 2) % 1024 : (r >> 2) % 8);
    const bmp::Result broken = bmp::decode(failing, bmp::Whole{});
    if (failing.failed())
        check(broken.status == bmp::Status::readError && broken.pixels.empty());
    else
        check(broken.status == d.whole.status && bmptest::samePixels(broken.pixels, d.whole.pixels));

    // The file shrank after its size was taken: what is missing reads as its
    // end, whatever the headers promised.
    bmp::FileSource shrunkSource(fd.get(), size + 1 + next(seed) % 4096, bufferBytes(seed));
    checkNoFault(bmptest::unsound(bmp::decode(shrunkSource, bmp::Whole{})));
    return 0;
}
