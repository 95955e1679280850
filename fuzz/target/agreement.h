#pragma once
#include <cstdint>

#include "bmp_decode.h"

// The decodes of one input and what they must agree on.
struct Decodes {
    bmp::Result whole;      // every pixel, from memory
    bmp::Result from_file;  // every pixel, from the file
    bmp::Result sampled;    // the pixels at chosen's columns and rows
    bmp::Sampling chosen;
    bmp::Result window;  // a rectangle from (left, top), from the file
    int32_t left = 0;
    int32_t top = 0;
};

// Aborts unless every decode has the whole decode's status (and so its
// message); on success, unless every word of the whole decode is black left
// untouched (0) or a written colour (top byte 0xFF), the file's whole decode
// has exactly its pixels, and the sampled and windowed decodes exactly the
// pixels they chose. Costs what the decodes wrote, not the picture's claimed
// size.
void checkAgreement(const Decodes& decodes);

// Aborts unless a decode with no other to agree with is sound: pixels only on
// success, within the bound, every word black or a written colour.
void checkSound(const bmp::Result& result);
