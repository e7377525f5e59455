#include "app/startheap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;
constexpr std::size_t kHugePage = 2 * kMiB;
// More than the start-up takes from the heap at the default font (about
// 2.5 MB, the logon window's backing store among it), and any stretch of
// this length holds one whole aligned huge page.
constexpr std::size_t kStartHeap = 2 * kHugePage;

std::uintptr_t roundDown(std::uintptr_t address, std::uintptr_t unit)
{
    return address & ~(unit - 1);
}

std::uintptr_t roundUp(std::uintptr_t address, std::uintptr_t unit)
{
    return roundDown(address + unit - 1, unit);
}

} // namespace

void PrepareStartHeap()
{
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    // The start block, a window's backing store and the font tables are
    // single blocks above the allocator's usual limit for heap blocks; they
    // come from the heap too. Freed memory up to twice that limit stays with
    // the heap rather than going back to the system at once. The allocator
    // itself moves its limits so after the first such block is freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kStartHeap));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * kStartHeap));
    void *block = std::malloc(kStartHeap);
    if (!block)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // One huge page stands for 512 small ones; where the system keeps none
    // for programs that ask, the stretch takes small pages like the rest.
    const std::uintptr_t huge = roundUp(start, kHugePage);
    madvise(reinterpret_cast<void *>(huge), kHugePage, MADV_HUGEPAGE);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = roundUp(start, page);
    const std::uintptr_t end = roundDown(start + kStartHeap, page);
    // An older kernel refuses the request; the pages then fault in one by one.
    madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
    // Back to the top of the heap, where the next blocks are cut from it.
    std::free(block);
#endif
}
