/*
 * Keeps one memfd for the object's lifetime and rewrites it from offset zero for each input, so
 * the /proc/self/fd path built in the constructor stays valid.
 */
#include "input_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

InputFile::InputFile()
{
    fd_ = ::memfd_create("bmp_fuzz_input", MFD_CLOEXEC);
    if (fd_ >= 0)
        std::snprintf(path_, sizeof path_, "/proc/self/fd/%d", fd_);
}

InputFile::~InputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool InputFile::hold(const uint8_t* data, size_t size)
{
    if (fd_ < 0)
        return false;
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = ::pwrite(fd_, data + done, size - done, off_t(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += size_t(wrote);
    }
    // Cuts off the tail of a longer previous input; size zero skips the loop and just empties the
    // file.
    return ::ftruncate(fd_, off_t(size)) == 0;
}
