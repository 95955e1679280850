#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes a plain 24-bit bottom-up Windows bitmap whose pixel (x, y) is
// colour(x, y) as 0xRRGGBB.
void writeBmp24(const std::string& path, int32_t width, int32_t height,
                const std::function<uint32_t(int32_t x, int32_t y)>& colour);

// A colour that differs for every pixel of a picture up to 4096 x 4096 and
// between pictures with different salts.
uint32_t coordinateColour(int32_t x, int32_t y, uint32_t salt);

// The whole content of a file; empty when it cannot be read.
std::string readBytes(const std::string& path);

// Writes raw bytes to a file.
void writeBytes(const std::string& path, const std::string& bytes);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
