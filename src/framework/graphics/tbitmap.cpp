#include "tbitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <vector>

#include "exception.h"

namespace {

// No valid bitmap needs more bytes than its largest pixel store in 32 bits
// plus room for headers, masks and a full colour table; bytes past this are
// never read, as if the file ended there.
constexpr size_t kMaxFileBytes = size_t(bmp::kMaxPixels) * 4 + (size_t(1) << 20);

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void failOpen(const std::string& path)
{
    throw Exception("Cannot open file " + path);
}

// Opens only regular files. O_NONBLOCK keeps open() itself from waiting on a
// pipe without a writer or a device; anything but a regular file is refused
// before a byte is read.
FileDescriptor openRegularFile(const std::string& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0)
        failOpen(path);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        failOpen(path);
    return file;
}

std::vector<uint8_t> readWholeFile(const std::string& path)
{
    FileDescriptor file = openRegularFile(path);
    std::vector<uint8_t> bytes;
    size_t length = 0;
    while (length < kMaxFileBytes) {
        if (bytes.size() == length)
            bytes.resize(std::min(kMaxFileBytes, std::max<size_t>(length * 2, 65536)));
        ssize_t got = ::read(file.get(), bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Exception("Stream read error");
        if (got == 0)
            break;
        length += size_t(got);
    }
    bytes.resize(length);
    return bytes;
}

std::vector<int32_t> span(int32_t first, int32_t end)
{
    std::vector<int32_t> list(size_t(std::max(0, end - first)));
    std::iota(list.begin(), list.end(), first);
    return list;
}

// The sampling that keeps the part of the picture inside keep, and where that
// part starts.
bmp::SamplingFor window(const TRect& keep, TPoint& origin)
{
    return [&keep, &origin](int32_t width, int32_t height) {
        const int32_t left = std::clamp(keep.Left, 0, width), right = std::clamp(keep.Right, 0, width);
        const int32_t top = std::clamp(keep.Top, 0, height), bottom = std::clamp(keep.Bottom, 0, height);
        origin = TPoint{left, top};
        return bmp::Sampling{span(left, right), span(top, bottom)};
    };
}

Pixmap decoded(bmp::Result result)
{
    switch (result.status) {
    case bmp::Status::ok:
    case bmp::Status::empty:
        return std::move(result.pixels);
    default:
        throw Exception(bmp::message(result.status));
    }
}

}  // namespace

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromFile(const std::string& path)
{
    const std::vector<uint8_t> bytes = readWholeFile(path);
    LoadFromMemory(bytes.data(), bytes.size());
}

void TBitmap::LoadFromFile(const std::string& path, const TRect& keep)
{
    const std::vector<uint8_t> bytes = readWholeFile(path);
    LoadFromMemory(bytes.data(), bytes.size(), keep);
}

void TBitmap::LoadSampled(const std::string& path, const bmp::SamplingFor& sampling)
{
    const std::vector<uint8_t> bytes = readWholeFile(path);
    LoadSampledFromMemory(bytes.data(), bytes.size(), sampling);
}

void TBitmap::LoadFromMemory(const uint8_t* data, size_t size)
{
    Assign(decoded(bmp::decode(data, size)), TPoint{});
}

void TBitmap::LoadFromMemory(const uint8_t* data, size_t size, const TRect& keep)
{
    TPoint origin;
    Pixmap pixels = decoded(bmp::decode(data, size, window(keep, origin)));
    Assign(std::move(pixels), origin);
}

void TBitmap::LoadSampledFromMemory(const uint8_t* data, size_t size, const bmp::SamplingFor& sampling)
{
    Assign(decoded(bmp::decode(data, size, sampling)), TPoint{});
}

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0 || int64_t(width) * height > bmp::kMaxPixels) {
        Assign(Pixmap{});
        return;
    }
    Pixmap pixels = Pixmap::allocate(width, height);
    std::fill_n(pixels.data.get(), size_t(width) * size_t(height), kOpaqueWhite);
    Assign(std::move(pixels));
}

void TBitmap::Assign(Pixmap pixels)
{
    Assign(std::move(pixels), TPoint{});
}

void TBitmap::Assign(Pixmap pixels, TPoint origin)
{
    pixels_ = std::move(pixels);
    origin_ = origin;
    if (canvas_->OnChange)
        canvas_->OnChange();
}
