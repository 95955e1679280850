#include "tbitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "bmp_reader.h"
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

std::vector<uint8_t> readWholeFile(const std::string& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        failOpen(path);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        failOpen(path);

    std::vector<uint8_t> bytes;
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(std::min(size_t(info.st_size), kMaxFileBytes));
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

}  // namespace

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromFile(const std::string& path)
{
    std::vector<uint8_t> bytes = readWholeFile(path);
    bmp::Result result = bmp::decode(bytes.data(), bytes.size());
    switch (result.status) {
    case bmp::Status::ok:
        Assign(std::move(result.pixels));
        return;
    case bmp::Status::empty:
        Assign(Pixmap{});
        return;
    default:
        throw Exception(bmp::message(result.status));
    }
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
    pixels_ = std::move(pixels);
    if (canvas_->OnChange)
        canvas_->OnChange();
}
