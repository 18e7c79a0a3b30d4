/*
 * Maps anonymous memory aligned to a 2 MiB huge page by over-mapping one extra page, trimming the
 * unaligned head and tail, and advising the kernel to back it with huge pages. Unmap must be given
 * the same byte count that was passed to Map.
 */
#include "HugePageAllocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace Tizen { namespace Io { namespace Internal {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Rounds up to a whole huge page: 3 MiB gives 4 MiB.
std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* HugePages::Map(std::size_t bytes) {
    const std::size_t length = Rounded(bytes) + kHugePage;
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    // Aligned to a huge page; what lies before and after is given back.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = aligned + Rounded(bytes);
    if (aligned > start) ::munmap(p, aligned - start);
    if (start + length > end) ::munmap(reinterpret_cast<void*>(end), start + length - end);
    ::madvise(reinterpret_cast<void*>(aligned), end - aligned, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void HugePages::Unmap(void* p, std::size_t bytes) {
    if (p != nullptr) ::munmap(p, Rounded(bytes));
}

}}}  // namespace Tizen::Io::Internal
