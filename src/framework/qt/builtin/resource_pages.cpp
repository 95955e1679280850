#include "framework/qt/builtin/resource_pages.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#include <QDirIterator>
#include <QResource>

#include <cstdint>

#include "framework/memory/page_range.h"

void releaseResourcePages()
{
    // Only resources inside this program's own file mapping: such pages are
    // read-only file pages, which the kernel reads again when touched. Any
    // other resource may lie in memory that dropping would clear.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&releaseResourcePages), &self))
        return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // The program's resources lie at the top of the tree. Qt keeps its own in
    // folders below, and walking those would page in their tables instead.
    QDirIterator entries(QStringLiteral(":/"), QDir::Files);
    while (entries.hasNext()) {
        const QResource resource(entries.next());
        Dl_info owner{};
        if (!resource.data() || !dladdr(resource.data(), &owner) || owner.dli_fbase != self.dli_fbase)
            continue;
        if (const memory::PageRange pages = memory::pagesInside(resource.data(), size_t(resource.size()), page);
            !pages.empty())
            madvise(pages.start(), pages.bytes(), MADV_DONTNEED);
    }
}
