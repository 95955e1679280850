#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// Where the reader's bytes come from (its users include bmp.h, which brings
// this in): a bitmap file in memory, or an open file read in bounded pieces.
// Nothing is read until the decoder asks for it, and no buffer is sized by
// what the file claims.
namespace bmp {

// The largest view a decoder asks for at once.
constexpr size_t kMaxViewBytes = size_t(1) << 16;

// Bytes from the file's start that hold every header, mask and colour table:
// the most a decode reads before it knows where the pixels lie.
constexpr size_t kHeadBytes = 14 + 124 + 16 + 256 * 4;

// How far a file source reads ahead, and so the size of its buffer.
constexpr size_t kFileBufferBytes = size_t(1) << 20;

struct Bytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

class Source {
public:
    virtual ~Source() = default;

    // Bytes known to exist; views past them are empty.
    virtual uint64_t size() const = 0;

    // The n bytes at offset (n at most kMaxViewBytes), fewer where the data
    // ends. Valid until the next call. False when the data cannot be read.
    virtual bool view(uint64_t offset, size_t n, Bytes& out) = 0;

    // The caller will next read (much of) [begin, end), in either direction:
    // a file may then read ahead within that range, and only within it.
    virtual void expect(uint64_t begin, uint64_t end) = 0;
};

class MemorySource final : public Source {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t size() const override { return size_; }
    bool view(uint64_t offset, size_t n, Bytes& out) override;
    void expect(uint64_t, uint64_t) override {}

private:
    const uint8_t* data_;
    size_t size_;
};

// Reads an open file with pread through one buffer, so the file can change or
// shrink under it without harm (no mapping to fault on). The buffer holds at
// most bufferBytes, or what one larger view needs; a small one makes
// every few reads cross its edge, which the tests and the fuzz target use.
class FileSource final : public Source {
public:
    FileSource(int fd, uint64_t size, size_t bufferBytes = kFileBufferBytes)
        : fd_(fd), size_(size), bufferBytes_(bufferBytes)
    {
    }
    uint64_t size() const override { return size_; }
    bool view(uint64_t offset, size_t n, Bytes& out) override;
    void expect(uint64_t begin, uint64_t end) override;

private:
    bool fill(uint64_t begin, uint64_t end);

    int fd_;
    uint64_t size_;
    size_t bufferBytes_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t capacity_ = 0;
    uint64_t start_ = 0;  // file offset of buffer_[0]
    size_t length_ = 0;   // bytes held
    uint64_t expectBegin_ = 0;
    uint64_t expectEnd_ = 0;
};

// An open file descriptor (or -1), closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Opens path for reading only if it is a regular file, without ever waiting:
// a pipe, socket, device or folder is refused before a byte is read. The
// descriptor, or -1; size gets the file's length.
int openRegularFile(const char* path, uint64_t& size);

}  // namespace bmp
