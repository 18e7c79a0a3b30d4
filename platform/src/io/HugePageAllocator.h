#pragma once
// An allocator for the large arrays of a registry file's contents (its text, its entries,
// its key tables): a block of 4 MB or more is a mapping of its own, aligned to 2 MB and
// marked for transparent huge pages, so that filling it takes one page fault per 2 MB
// instead of 512 (a key table is written at random places, and every first touch of a
// page is a fault, costly in a virtual machine). Smaller blocks come from operator new.
#include <cstddef>
#include <new>

namespace Tizen { namespace Io { namespace Internal {

class HugePages {
public:
    static constexpr std::size_t kThreshold = std::size_t(4) << 20;
    // A zeroed mapping of at least bytes (kThreshold or more); null when none is left.
    static void* Map(std::size_t bytes);
    // Gives back a mapping of bytes from Map.
    static void Unmap(void* p, std::size_t bytes);

    HugePages() = delete;
};

template <typename T>
class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePages::kThreshold) return static_cast<T*>(::operator new(bytes));
        void* p = HugePages::Map(bytes);
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePages::kThreshold)
            ::operator delete(p);
        else
            HugePages::Unmap(p, bytes);
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const HugePageAllocator<U>&) const noexcept {
        return false;
    }
};

}}}  // namespace Tizen::Io::Internal
