#pragma once
#include <cstddef>
#include <cstdint>

// The current input as a file in memory (memfd), which the loads under test
// open and read as the program reads a picture from disk. One file serves
// every input; each copy replaces the last.
class InputFile {
public:
    InputFile();
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Makes the file hold exactly these bytes; false if it cannot.
    bool hold(const uint8_t* data, size_t size);

    // A path that opens the file, for the program's own opening routine.
    const char* path() const { return path_; }

private:
    int fd_ = -1;
    char path_[40] = {};
};
