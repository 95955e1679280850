#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Appends little- or big-endian fields to a byte buffer.
class ByteWriter {
public:
    void u8(uint32_t v) { bytes_.push_back(uint8_t(v)); }
    void le16(uint32_t v)
    {
        u8(v);
        u8(v >> 8);
    }
    void le32(uint32_t v)
    {
        le16(v);
        le16(v >> 16);
    }
    void be32(uint32_t v)
    {
        u8(v >> 24);
        u8(v >> 16);
        u8(v >> 8);
        u8(v);
    }
    void text(const char* s)
    {
        while (*s)
            u8(uint8_t(*s++));
    }
    void append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    void patchLe32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Writes the bytes to the file, replacing it; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
