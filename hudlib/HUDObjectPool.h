// A typed pool of HUD objects over a fixed-size free list growing by 32 elements: take constructs an
// element, give back destroys it. A purge frees the memory only when no element is held; while some
// are, it waits for the last of them to come back, so a late give-back stays harmless.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "services/crypto/FixedSizePool.h"

template <typename T>
class CHUDObjectPool {
public:
    static constexpr std::size_t kGrowCount = 32;

    CHUDObjectPool() : pool_(std::make_unique<FixedSizePool>()) { pool_->Init(sizeof(T), kGrowCount); }
    ~CHUDObjectPool() {
        // Elements still held keep their memory: the blocks stay with the process (and reachable).
        if (live_ > 0) Kept().push_back(std::move(pool_));
    }
    CHUDObjectPool(const CHUDObjectPool&) = delete;
    CHUDObjectPool& operator=(const CHUDObjectPool&) = delete;

    // A new element; null when no memory can be had.
    template <typename... Args>
    T* Take(Args&&... args) {
        void* memory = pool_->Take();
        if (!memory) return nullptr;
        T* element = new (memory) T(std::forward<Args>(args)...);
        ++live_;
        return element;
    }

    // Destroys an element taken from this pool and keeps its memory for the next Take.
    void GiveBack(T* element) {
        if (!element) return;
        element->~T();
        pool_->Return(element);
        if (live_ > 0) --live_;
        if (purgePending_ && live_ == 0) Purge();
    }

    // Frees every block and starts empty again (at once, or when the last held element comes back).
    void Purge() {
        if (live_ > 0) {
            purgePending_ = true;
            return;
        }
        pool_->FreeAll();
        purgePending_ = false;
    }

    std::size_t HeldCount() const { return live_; }
    std::size_t BlockCount() const { return pool_->BlockCount(); }
    bool IsPurgePending() const { return purgePending_; }

private:
    // Blocks of pools destroyed while some of their elements were still held.
    static std::vector<std::unique_ptr<FixedSizePool>>& Kept() {
        static auto* kept = new std::vector<std::unique_ptr<FixedSizePool>>();
        return *kept;
    }

    std::unique_ptr<FixedSizePool> pool_;
    std::size_t live_ = 0;
    bool purgePending_ = false;
};
