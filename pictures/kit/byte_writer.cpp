/*
 * Writes the buffer in one go and tests the stream only after close, so that a failure to open,
 * write or flush ends in the same exception.
 */
#include "byte_writer.h"

#include <fstream>
#include <stdexcept>

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
