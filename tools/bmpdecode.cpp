// bmpdecode IN OUT: loads IN as the program does and writes its pixels to OUT
// as a PAM (P7) RGB file. Exit status: 0 done (also for an empty bitmap,
// which writes no file and prints "empty"), 1 the loader failed (its message
// is the only line on stderr), 2 wrong arguments or OUT could not be written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "exception.h"
#include "tbitmap.h"

namespace {

bool writePam(const Pixmap& pixels, const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n", pixels.width,
                 pixels.height);
    std::vector<uint8_t> line(size_t(pixels.width) * 3);
    bool ok = true;
    for (int32_t y = 0; y < pixels.height && ok; ++y) {
        const uint32_t* row = pixels.row(y);
        for (int32_t x = 0; x < pixels.width; ++x) {
            line[3 * size_t(x)] = uint8_t(row[x] >> 16);
            line[3 * size_t(x) + 1] = uint8_t(row[x] >> 8);
            line[3 * size_t(x) + 2] = uint8_t(row[x]);
        }
        ok = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    }
    ok = std::fclose(out) == 0 && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bmpdecode IN OUT\n");
        return 2;
    }
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(argv[1]);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    if (bitmap.Empty()) {
        std::printf("empty\n");
        return 0;
    }
    if (!writePam(bitmap.Pixels(), argv[2])) {
        std::fprintf(stderr, "Cannot write file %s: %s\n", argv[2], std::strerror(errno));
        std::remove(argv[2]);
        return 2;
    }
    return 0;
}
