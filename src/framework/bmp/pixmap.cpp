#include "framework/bmp/pixmap.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace bmp {
namespace {

// Stores from this size on are anonymous mappings of their own: their pages
// stay untouched zero pages until written. The heap would hand back memory
// of earlier stores, which calloc has to clear page by page.
constexpr size_t kMappedStoreBytes = size_t(1) << 20;

}  // namespace

Pixmap Pixmap::allocate(int32_t width, int32_t height)
{
    Pixmap p;
    p.width = width;
    p.height = height;
    const size_t bytes = p.bytes();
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
    if (mappedBytes > 0)
        ::munmap(p, mappedBytes);
    else
        std::free(p);
}

}  // namespace bmp
