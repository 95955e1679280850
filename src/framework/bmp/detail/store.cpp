#include "framework/bmp/detail/store.h"

#include <sys/mman.h>

#include "framework/memory/page_range.h"

namespace bmp {
namespace {

constexpr uintptr_t kHugePage = uintptr_t(1) << 21;

// A huge page becomes resident whole for a single pixel written into it, so a
// small file that writes a pixel here and there (run-length deltas) could
// make a huge store resident. Only a file of at least this share of the
// store's size gets huge pages; a real picture, even run-length compressed,
// is well above it.
constexpr uint64_t kMostStoreBytesPerFileByte = 64;

void adviseHugePages([[maybe_unused]] void* start, [[maybe_unused]] size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    if (const memory::PageRange pages = memory::pagesInside(start, bytes, kHugePage); !pages.empty())
        ::madvise(pages.start(), pages.bytes(), MADV_HUGEPAGE);  // a hint; failure is harmless
#endif
}

}  // namespace

Pixmap allocateImage(int32_t width, int32_t height, uint64_t fileBytes)
{
    Pixmap pixels = Pixmap::allocate(width, height);
    const size_t bytes = pixels.bytes();
    // Stores of this size are mappings of their own (see Pixmap::allocate),
    // so the advice reaches none but this store's pages.
    if (bytes >= 4 * kHugePage && fileBytes >= bytes / kMostStoreBytesPerFileByte)
        adviseHugePages(pixels.data.get(), bytes);
    return pixels;
}

}  // namespace bmp
