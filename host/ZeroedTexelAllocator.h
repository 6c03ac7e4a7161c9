// The allocator of the host's texel arrays: storage comes from calloc, already zero, and an element made
// without a value is left as the storage has it. A new texture of zeros then costs no writes: the system
// hands out its pages only where texels are written (a glyph page holds a few rows of glyphs at first).
// Only for arrays sized once when made (a vector grown again after shrinking would keep the old bytes).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace host {

template <typename T>
struct ZeroedTexelAllocator {
    using value_type = T;

    ZeroedTexelAllocator() = default;
    template <typename U>
    ZeroedTexelAllocator(const ZeroedTexelAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        void* p = std::calloc(n ? n : 1, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroedTexelAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const ZeroedTexelAllocator<U>&) const noexcept {
        return false;
    }
};

} // namespace host
