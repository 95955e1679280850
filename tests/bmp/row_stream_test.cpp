// The rows of a picture one by one, with no pixel store: the headers' status,
// which rows the file holds, their pixels, and no rows of a run-length
// picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "bmp_builder.h"
#include "framework/bmp/bmp.h"

namespace {

using bmptest::BmpForm;

// 3 x 2 pixels in 24 bits, bottom row stored first: top row 1 2 3, bottom row
// 4 5 6 (blue only).
std::vector<uint8_t> smallPicture()
{
    BmpForm form;
    form.width = 3;
    form.height = 2;
    form.pixels = bmptest::packRows({{1, 2, 3}, {4, 5, 6}}, 24, false);
    return bmptest::build(form);
}

TEST(RowStream, TellsWhyTheHeadersCannotBeRead)
{
    const std::vector<uint8_t> notABitmap(100, 'x');
    const std::vector<uint8_t> picture = smallPicture();
    const std::vector<uint8_t> headersCut(picture.begin(), picture.begin() + 20);
    for (const auto& [bytes, size, status] : {std::tuple{&notABitmap, size_t(0), bmp::Status::empty},
                                              std::tuple{&notABitmap, notABitmap.size(), bmp::Status::notValid},
                                              std::tuple{&headersCut, headersCut.size(), bmp::Status::readError}}) {
        bmp::MemorySource source(bytes->data(), size);
        bmp::RowStream rows(source);
        EXPECT_EQ(rows.status(), status) << size;
        uint32_t out[1] = {};
        EXPECT_EQ(rows.read(0, 0, 1, out), -1);
    }
}

TEST(RowStream, ReadsTheRowsTheFileHoldsAndNoOthers)
{
    const std::vector<uint8_t> whole = smallPicture();
    // Cut after the stored bottom row: the top row lies past the end.
    const size_t stride = 12;
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - stride);
    bmp::MemorySource source(cut.data(), cut.size());
    bmp::RowStream rows(source);
    ASSERT_EQ(rows.status(), bmp::Status::ok);
    EXPECT_EQ(rows.width(), 3);
    EXPECT_EQ(rows.height(), 2);
    EXPECT_FALSE(rows.runLength());
    EXPECT_FALSE(rows.holds(0));
    ASSERT_TRUE(rows.holds(1));
    std::vector<uint32_t> out(3);
    ASSERT_EQ(rows.read(1, 0, 3, out.data()), 3);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF000004u, 0xFF000005u, 0xFF000006u}));
    // A piece from the middle of the row.
    ASSERT_EQ(rows.read(1, 1, 2, out.data()), 2);
    EXPECT_EQ(out[0], 0xFF000005u);
    EXPECT_EQ(out[1], 0xFF000006u);
}

TEST(RowStream, ReadsNoRowsOfARunLengthPicture)
{
    BmpForm form;
    form.width = 2;
    form.height = 1;
    form.bits = 8;
    form.compression = 1;
    form.coloursUsed = 2;
    form.palette = {0x000000, 0xFFFFFF};
    form.pixels = {2, 1, 0, 1};  // two pixels of colour 1, end of bitmap
    const std::vector<uint8_t> file = bmptest::build(form);
    bmp::MemorySource source(file.data(), file.size());
    bmp::RowStream rows(source);
    ASSERT_EQ(rows.status(), bmp::Status::ok);
    EXPECT_TRUE(rows.runLength());
    uint32_t out[2] = {};
    EXPECT_EQ(rows.read(0, 0, 2, out), -1);
}

}  // namespace
