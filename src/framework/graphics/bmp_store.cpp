#include "bmp_store.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

// Stores from this size on are anonymous mappings of their own: their pages
// stay untouched zero pages until written. The heap would hand back memory
// of earlier stores, which calloc has to clear page by page.
constexpr size_t kMappedStoreBytes = size_t(1) << 20;

}  // namespace

Pixmap Pixmap::allocate(int32_t width, int32_t height)
{
    const size_t bytes = size_t(width) * size_t(height) * sizeof(uint32_t);
    Pixmap p;
    p.width = width;
    p.height = height;
    if (bytes >= kMappedStoreBytes) {
        void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1,
                              0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        p.data = std::unique_ptr<uint32_t[], StoreRelease>(static_cast<uint32_t*>(mapped), StoreRelease{bytes});
    } else {
        p.data.reset(static_cast<uint32_t*>(std::calloc(bytes, 1)));
        if (!p.data)
            throw std::bad_alloc();
    }
    return p;
}

void StoreRelease::operator()(uint32_t* p) const
{
    if (mapped_bytes > 0)
        ::munmap(p, mapped_bytes);
    else
        std::free(p);
}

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
    const uintptr_t begin = (uintptr_t(start) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (uintptr_t(start) + bytes) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint; failure is harmless
#endif
}

}  // namespace

Pixmap allocateImage(int32_t width, int32_t height, uint64_t file_bytes)
{
    Pixmap pixels = Pixmap::allocate(width, height);
    const size_t bytes = size_t(width) * size_t(height) * sizeof(uint32_t);
    if (bytes >= 4 * kHugePage && file_bytes >= bytes / kMostStoreBytesPerFileByte)
        adviseHugePages(pixels.data.get(), bytes);
    return pixels;
}

}  // namespace bmp
