/*
 * Serves byte ranges to the decoders from memory or from an open file. A file view is answered
 * from the buffered window [start_, start_ + length_) when that covers it; otherwise fill()
 * replaces the window, widened within the range last given to expect().
 */
#include "framework/bmp/bmp_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace bmp {

bool MemorySource::view(uint64_t offset, size_t n, Bytes& out)
{
    out.data = data_ + std::min<uint64_t>(offset, size_);
    out.size = offset >= size_ ? 0 : size_t(std::min<uint64_t>(n, size_ - offset));
    return true;
}

void FileSource::expect(uint64_t begin, uint64_t end)
{
    expectBegin_ = begin;
    expectEnd_ = end;
}

bool FileSource::view(uint64_t offset, size_t n, Bytes& out)
{
    const uint64_t end = offset >= size_ ? offset : std::min<uint64_t>(size_, offset + n);
    if (offset < start_ || end > start_ + length_) {
        // Read ahead within the expected range, in the direction the reads go.
        uint64_t begin = offset, stop = end;
        // A request outside the expected range reads just its own bytes; the range starts out
        // empty, so this holds for the header.
        if (offset >= expectBegin_ && end <= expectEnd_) {
            const uint64_t limit = std::min<uint64_t>(expectEnd_, size_);
            if (offset < start_ && length_ > 0) {
                // Going back (rows of a bottom-up file from the top): most of
                // the window before the request, the rest of its row after it.
                stop = std::max(end, std::min<uint64_t>(limit, end + bufferBytes_ / 4));
                // With a 1024-byte buffer and a request for [5000, 5100) well inside the range,
                // stop is 5356 and begin 4332.
                begin = std::max<uint64_t>(expectBegin_, stop > bufferBytes_ ? stop - bufferBytes_ : 0);
                // A request longer than three quarters of the buffer would otherwise lose its
                // first bytes.
                begin = std::min(begin, offset);
            } else {
                stop = std::max(end, std::min<uint64_t>(limit, offset + bufferBytes_));
            }
        }
        if (!fill(begin, stop))
            return false;
    }
    out.data = buffer_.get() + (offset - start_);
    // After a short read the window may end before offset; max() makes that an empty view instead
    // of an underflow.
    out.size = size_t(std::max(start_ + length_, offset) - offset);
    out.size = std::min(out.size, n);
    return true;
}

bool FileSource::fill(uint64_t begin, uint64_t end)
{
    const size_t want = size_t(end - begin);
    if (capacity_ < want) {
        // Grows by doubling up to bufferBytes_, or straight to a larger request. The old bytes
        // need no copying, as the window is read afresh.
        capacity_ = std::max(want, std::min(bufferBytes_, capacity_ * 2));
        buffer_.reset(new uint8_t[capacity_]);
    }
    // Reset before reading, so that after a failure the window covers only bytes that did arrive.
    start_ = begin;
    length_ = 0;
    while (length_ < want) {
        const ssize_t got = ::pread(fd_, buffer_.get() + length_, want - length_, off_t(begin + length_));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;  // the file shrank: what is missing reads as its end
        length_ += size_t(got);
    }
    return true;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int openRegularFile(const char* path, uint64_t& size)
{
    // O_NONBLOCK keeps the open from waiting for a pipe's writer. The type is then checked on the
    // descriptor, so it concerns the very file that was opened.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = uint64_t(info.st_size);
    return fd;
}

}  // namespace bmp
