#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Large pictures for loading tests and benchmarks, written without building
// them in memory.

// A 24-bit bottom-up bitmap of width x height whose top `rows` rows hold
// colour(x, y) (0xRRGGBB); the rows below are a hole in the file, which the
// file system keeps sparse and which reads as zero bytes (black).
void writeSparseBmp24(const std::string& path, int32_t width, int32_t height, int32_t rows,
                      const std::function<uint32_t(int32_t x, int32_t y)>& colour);

// A run-length (RLE8) bitmap of width x height with a 256-colour table
// (entry i is grey level i), each row runs of 255 pixels of one index given
// by index(x, y) at each run's first pixel.
void writeRle8Bmp(const std::string& path, int32_t width, int32_t height,
                  const std::function<uint8_t(int32_t x, int32_t y)>& index);
