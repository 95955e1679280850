#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bitmap files the reader benchmark decodes, built in memory from one
// synthetic 4000 x 3000 scene.
namespace readerbench {

enum class Form { bgr24, bitfields32, bitfields32Bgr, paletted8, rle8 };

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;

std::string formName(Form form);
const std::vector<uint8_t>& pictureFile(Form form);  // built once, then kept

}  // namespace readerbench
