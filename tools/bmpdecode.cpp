// bmpdecode IN OUT: loads IN as the program does and writes its pixels to OUT
// as a PAM (P7) RGB file. Exit status: 0 done (also for an empty bitmap,
// which writes no file and prints "empty"), 1 the loader failed (its message
// is the only line on stderr), 2 wrong arguments or OUT could not be written.
//
// Memory stays bounded whatever IN claims: uncompressed rows go from the file
// to OUT a bounded piece at a time with no pixel store; a run-length stream is
// decoded into the program's own store (black it never writes costs nothing)
// and written out the same way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "framework/bmp/bmp.h"

namespace {

constexpr int32_t kPiecePixels = 16384;
constexpr size_t kOutputBytes = size_t(1) << 18;

// OUT, written through one bounded buffer; error() is the errno of a failure.
// An existing file is overwritten in place and cut to length at the end:
// truncating it first would free its blocks and pages only to allocate them
// again, which costs more than the whole decode.
class PamWriter {
public:
    PamWriter(const char* path, int32_t width, int32_t height)
        : fd_(::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666)), buffer_(new uint8_t[kOutputBytes])
    {
        struct stat info = {};
        error_ = fd_.get() < 0 ? errno : 0;
        regular_ = fd_.get() >= 0 && ::fstat(fd_.get(), &info) == 0 && S_ISREG(info.st_mode);
        used_ = size_t(std::snprintf(reinterpret_cast<char*>(buffer_.get()), kOutputBytes,
                                     "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n", width,
                                     height));
    }
    bool opened() const { return fd_.get() >= 0; }
    int error() const { return error_; }
    // Only a regular file is worth removing after a failure (never /dev/null).
    bool regular() const { return regular_; }

    // n pixels as RGB; pixels [present, n) are black.
    bool pixels(const uint32_t* words, int32_t present, int32_t n)
    {
        if (kOutputBytes - used_ < size_t(n) * 3 && !flush())
            return false;
        uint8_t* out = buffer_.get() + used_;
        int32_t x = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Four pixels as three words: each pixel's bytes reversed is B G R
            // in the word's top three bytes, so shifted down, R G B in memory.
            for (; x + 4 <= present; x += 4, out += 12) {
                const uint32_t a = __builtin_bswap32(words[x]) >> 8, b = __builtin_bswap32(words[x + 1]) >> 8;
                const uint32_t c = __builtin_bswap32(words[x + 2]) >> 8, d = __builtin_bswap32(words[x + 3]) >> 8;
                const uint32_t packed[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
                std::memcpy(out, packed, sizeof packed);
            }
        }
        for (; x < present; ++x, out += 3) {
            const uint32_t w = words[x];
            out[0] = uint8_t(w >> 16);
            out[1] = uint8_t(w >> 8);
            out[2] = uint8_t(w);
        }
        std::memset(out, 0, size_t(n - present) * 3);
        used_ += size_t(n) * 3;
        return true;
    }

    // n black pixels.
    bool black(uint64_t n)
    {
        while (n > 0) {
            if (used_ + 3 > kOutputBytes && !flush())
                return false;
            const size_t part = size_t(std::min<uint64_t>(n, (kOutputBytes - used_) / 3));
            std::memset(buffer_.get() + used_, 0, part * 3);
            used_ += part * 3;
            n -= part;
        }
        return true;
    }

    bool close()
    {
        if (!flush())
            return false;
        if (regular_ && ::ftruncate(fd_.get(), off_t(written_)) != 0) {
            error_ = errno;
            return false;
        }
        if (::close(fd_.release()) != 0) {
            error_ = errno;
            return false;
        }
        return true;
    }

private:
    bool flush()
    {
        size_t done = 0;
        while (done < used_) {
            const ssize_t wrote = ::write(fd_.get(), buffer_.get() + done, used_ - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote < 0) {
                error_ = errno;
                return false;
            }
            done += size_t(wrote);
        }
        written_ += used_;
        used_ = 0;
        return true;
    }

    bmp::Descriptor fd_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t used_ = 0;
    uint64_t written_ = 0;
    int error_ = 0;
    bool regular_ = false;
};

enum class Outcome { done, loadFailed, writeFailed };

// Every row from the top, straight from the file.
Outcome streamRows(bmp::RowStream& rows, PamWriter& out)
{
    std::unique_ptr<uint32_t[]> piece(new uint32_t[kPiecePixels]);
    uint64_t black = 0;  // pixels of rows past the data, not yet written
    for (int32_t y = 0; y < rows.height(); ++y) {
        if (!rows.holds(y)) {
            black += uint64_t(rows.width());
            continue;
        }
        if (!out.black(std::exchange(black, 0)))
            return Outcome::writeFailed;
        for (int32_t x = 0; x < rows.width(); x += kPiecePixels) {
            const int32_t n = std::min(kPiecePixels, rows.width() - x);
            const int32_t present = rows.read(y, x, n, piece.get());
            if (present < 0)
                return Outcome::loadFailed;
            if (!out.pixels(piece.get(), present, n))
                return Outcome::writeFailed;
        }
    }
    return out.black(black) ? Outcome::done : Outcome::writeFailed;
}

// The store's rows follow each other without padding, as the output's do.
Outcome writeStore(const bmp::Pixmap& pixels, PamWriter& out)
{
    const uint64_t count = uint64_t(pixels.width) * uint64_t(pixels.height);
    for (uint64_t i = 0; i < count; i += kPiecePixels) {
        const int32_t n = int32_t(std::min<uint64_t>(kPiecePixels, count - i));
        if (!out.pixels(pixels.data.get() + i, n, n))
            return Outcome::writeFailed;
    }
    return Outcome::done;
}

int loadFailed(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bmpdecode IN OUT\n");
        return 2;
    }
    uint64_t size = 0;
    const bmp::Descriptor in(bmp::openRegularFile(argv[1], size));
    if (in.get() < 0)
        return loadFailed(("Cannot open file " + std::string(argv[1])).c_str());
    bmp::FileSource source(in.get(), size);
    bmp::RowStream rows(source);
    if (rows.status() == bmp::Status::empty) {
        std::printf("empty\n");
        return 0;
    }
    if (rows.status() != bmp::Status::ok)
        return loadFailed(bmp::message(rows.status()));

    bmp::Result decoded;
    if (rows.runLength()) {
        decoded = bmp::decode(source, bmp::Whole{});
        if (decoded.status != bmp::Status::ok)
            return loadFailed(bmp::message(decoded.status));
    }

    PamWriter out(argv[2], rows.width(), rows.height());
    Outcome outcome = Outcome::writeFailed;
    if (out.opened())
        outcome = rows.runLength() ? writeStore(decoded.pixels, out) : streamRows(rows, out);
    if (outcome == Outcome::done && !out.close())
        outcome = Outcome::writeFailed;
    if (outcome == Outcome::done)
        return 0;
    if (out.regular())
        std::remove(argv[2]);
    if (outcome == Outcome::loadFailed)
        return loadFailed(bmp::message(bmp::Status::readError));
    std::fprintf(stderr, "Cannot write file %s: %s\n", argv[2], std::strerror(out.error()));
    return 2;
}
