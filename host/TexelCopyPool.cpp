/*
 * Hands out copies of texel bytes in recycled vectors: Copy takes storage off the free list under
 * the mutex and fills it unlocked, and the last holder's release passes it to Return, which keeps
 * or frees it.
 */
#include "host/TexelCopyPool.h"

#include <utility>

namespace host {

std::shared_ptr<TexelCopyPool> TexelCopyPool::Shared() {
    static const std::shared_ptr<TexelCopyPool> pool = Make();
    return pool;
}

std::shared_ptr<const std::vector<std::uint8_t>> TexelCopyPool::Copy(const std::uint8_t* texels, std::size_t bytes) {
    std::unique_ptr<std::vector<std::uint8_t>> storage;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The same size first (a texture copied again), else any storage large enough.
        auto pick = free_.end();
        // The first entry large enough is the fallback, and an exact capacity replaces it: for 64
        // bytes with 100 and 64 free, 100 is picked, then 64.
        for (auto it = free_.begin(); it != free_.end(); ++it) {
            if ((*it)->capacity() < bytes) continue;
            if (pick == free_.end() || (*it)->capacity() == bytes) pick = it;
            if ((*it)->capacity() == bytes) break;
        }
        if (pick != free_.end()) {
            storage = std::move(*pick);
            free_.erase(pick);
            keptBytes_ -= storage->capacity();
        }
    }
    if (!storage) storage = std::make_unique<std::vector<std::uint8_t>>();
    storage->assign(texels, texels + bytes);
    // Held weakly, so copies still in use don't keep the pool alive.
    std::weak_ptr<TexelCopyPool> pool = weak_from_this();
    return std::shared_ptr<const std::vector<std::uint8_t>>(storage.release(), [pool](const std::vector<std::uint8_t>* copy) {
        auto* storage = const_cast<std::vector<std::uint8_t>*>(copy);
        if (auto owner = pool.lock()) {
            owner->Return(storage);
        } else {
            delete storage;
        }
    });
}

void TexelCopyPool::Return(std::vector<std::uint8_t>* storage) {
    std::unique_ptr<std::vector<std::uint8_t>> owned(storage);
    std::lock_guard<std::mutex> lock(mutex_);
    // Storage over the limit is freed by `owned`, which is destroyed after `lock`, so outside the
    // mutex.
    if (keptBytes_ + owned->capacity() > kMaxKeptBytes) return;
    keptBytes_ += owned->capacity();
    free_.push_back(std::move(owned));
}

std::size_t TexelCopyPool::KeptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptBytes_;
}

} // namespace host
