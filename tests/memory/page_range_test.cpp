// The whole pages inside a range, which the pixel store and the program's
// resources give back to the kernel: never a byte outside the range.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/memory/page_range.h"

namespace {

constexpr uintptr_t kPage = 4096;

struct PageCase {
    const char* name;
    uintptr_t start;
    size_t bytes;
    uintptr_t begin;  // expected whole pages [begin, end), or none when begin == end
    uintptr_t end;
};

const void* at(uintptr_t address)
{
    return reinterpret_cast<const void*>(address);
}

}  // namespace

TEST(PageRange, HoldsOnlyWholePagesInsideTheRange)
{
    const PageCase cases[] = {
        {"aligned", 4 * kPage, 3 * kPage, 4 * kPage, 7 * kPage},
        {"ragged both ends", 4 * kPage + 1, 3 * kPage, 5 * kPage, 7 * kPage},
        {"ragged end", 4 * kPage, 3 * kPage - 1, 4 * kPage, 6 * kPage},
        {"one page exactly", 2 * kPage, kPage, 2 * kPage, 3 * kPage},
        {"inside one page", 2 * kPage + 10, 100, 0, 0},
        {"across one boundary", 3 * kPage - 10, kPage, 0, 0},
        {"nothing", 5 * kPage, 0, 0, 0},
    };
    for (const PageCase& c : cases) {
        const memory::PageRange pages = memory::pagesInside(at(c.start), c.bytes, kPage);
        if (c.begin == c.end) {
            EXPECT_TRUE(pages.empty()) << c.name;
            EXPECT_EQ(pages.bytes(), 0u) << c.name;
            continue;
        }
        EXPECT_FALSE(pages.empty()) << c.name;
        EXPECT_EQ(pages.begin, c.begin) << c.name;
        EXPECT_EQ(pages.end, c.end) << c.name;
        EXPECT_EQ(pages.bytes(), size_t(c.end - c.begin)) << c.name;
        EXPECT_EQ(pages.start(), at(c.begin)) << c.name;
        EXPECT_GE(pages.begin, c.start) << c.name;
        EXPECT_LE(pages.end, c.start + c.bytes) << c.name;
    }
}

TEST(PageRange, WorksForHugePages)
{
    constexpr uintptr_t huge = uintptr_t(1) << 21;
    const memory::PageRange pages = memory::pagesInside(at(huge - 1), 3 * huge, huge);
    EXPECT_EQ(pages.begin, huge);
    EXPECT_EQ(pages.end, 3 * huge);
}
