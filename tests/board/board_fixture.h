#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "framework/graphics/exception.h"
#include "zorvan_00.h"

// A main window on a folder of test pictures, as at the start of a run.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::string path(const std::string& name) const { return folder + name; }

    // Writes a w x h picture whose pixels encode their coordinates and salt.
    void writePicture(const std::string& name, int32_t w, int32_t h, uint32_t salt);

    // Starts a new game on the named picture of the folder.
    void newGame(const std::string& name);

    // The pixels every cell shows now, for comparing before and after.
    std::vector<std::vector<uint32_t>> cellPixels() const;

    // Counts the pixels of cell n that differ from expected(x, y), x and y
    // counted inside the cell.
    int mismatches(int32_t n, const std::function<uint32_t(int32_t, int32_t)>& expected) const;

    // Cell n shows square s of the picture with this salt (black outside a
    // picture of w x h).
    int squareMismatches(int32_t n, const TRect& square, uint32_t salt, int32_t w = 300, int32_t h = 300) const;

    QTemporaryDir dir;
    std::string folder;
    std::unique_ptr<TForm1> form;
};

constexpr uint32_t kClassicSalt = 0;
