#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/bmp/bmp.h"

// Decoding one input every way the program does and checking that the
// decodes agree: the fuzz target and the reader's tests share it.
namespace bmptest {

// How the input is decoded besides whole from memory: whole, sampled and
// windowed through file sources with these buffers (the sampling at times
// from memory instead, as pictures the program carries are).
struct Ways {
    size_t wholeBuffer = bmp::kFileBufferBytes;
    size_t sampledBuffer = bmp::kFileBufferBytes;
    size_t windowBuffer = bmp::kFileBufferBytes;
    bool sampledFromMemory = false;
    bmp::SamplingFor sampling;
    // The window, chosen from the size of the picture that the whole decode
    // gave; when it failed, an empty window is asked for.
    std::function<bmp::Window(int32_t width, int32_t height)> window;
};

// The decodes of one input.
struct Decodes {
    bmp::Result whole;     // every pixel, from memory
    bmp::Result fromFile;  // every pixel, from the file
    bmp::Result sampled;   // the pixels at chosen's columns and rows
    bmp::Sampling chosen;
    bmp::Window asked;
    bmp::Result window;  // the pixels inside asked, from the file
};

// The bytes at data decoded every way; fd is an open file holding the same
// bytes, read from its start.
Decodes decodeEveryWay(const uint8_t* data, size_t size, int fd, const Ways& ways);

// What first breaks the agreement, or "" when there is none: every decode
// must have the whole decode's status (and so its message), and keep no
// pixels when it failed; on success the whole decode must be sound, the
// file's whole decode must have exactly its pixels, and the sampled and
// windowed decodes exactly the pixels they chose, the window clipped to the
// picture. Costs what the decodes wrote, not the picture's claimed size.
std::string disagreement(const Decodes& decodes);

// What makes a decode with no other to agree with unsound, or "": pixels only
// on success, within the bound, every word black left untouched (0) or a
// written colour (top byte 0xFF).
std::string unsound(const bmp::Result& result);

}  // namespace bmptest
