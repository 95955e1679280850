#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The ten picture files: each one's name and how it is drawn and stored.
struct PictureFile {
    std::string name;
    std::function<std::vector<uint8_t>()> encode;
};

const std::vector<PictureFile>& pictureSet();
