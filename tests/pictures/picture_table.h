/*
 * Keeps the expected form of each picture file in one table, which the parameterised tests run
 * over row by row, and builds the paths of pictures and artwork. Both folders come from macros
 * that must be defined as string literals when this is compiled.
 */
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// What each shipped picture file is meant to be.
struct PictureExpectation {
    std::string name;
    int32_t width;
    int32_t height;  // as stored: negative for rows from the top
    uint32_t headerSize;
    uint16_t bits;
    uint32_t compression;
};

// GoogleTest finds this by argument type and prints the name in place of the object's bytes.
inline void PrintTo(const PictureExpectation& e, std::ostream* os)
{
    *os << e.name;
}

inline const std::vector<PictureExpectation>& pictureTable()
{
    // Built on the first call and then shared, so the reference stays valid.
    static const std::vector<PictureExpectation> table = {
        {"classik.bmp", 300, 300, 40, 24, 0}, {"p_01.bmp", 640, 480, 40, 24, 0},  {"p_02.bmp", 301, 301, 40, 8, 0},
        {"p_03.bmp", 320, 320, 40, 8, 1},     {"p_04.bmp", 300, 300, 40, 4, 2},   {"p_05.bmp", 333, 300, 40, 1, 0},
        {"p_06.bmp", 400, 400, 40, 16, 3},    {"p_07.bmp", 300, -300, 40, 32, 0}, {"p_08.bmp", 300, 300, 12, 8, 0},
        {"p_09.bmp", 303, 303, 124, 24, 0},
    };
    return table;
}

inline std::string binPath(const std::string& name)
{
    return std::string(ZORVAN_BIN_DIR) + "/" + name;
}

inline std::string artworkPath(const std::string& name)
{
    return std::string(ZORVAN_ARTWORK_DIR) + "/" + name;
}
