// A free-list pool of fixed-size elements. Memory is taken from the C heap in blocks and returned only by
// FreeAll (or when the pool dies). Not locked: owners that share a pool lock it themselves.
#pragma once

#include <cstddef>
#include <vector>

class FixedSizePool {
public:
    FixedSizePool() = default;
    ~FixedSizePool();
    FixedSizePool(const FixedSizePool&) = delete;
    FixedSizePool& operator=(const FixedSizePool&) = delete;

    // Element size := the requested size rounded up to a multiple of 4, at least 4. Counts 0, lists empty
    // (a pool that held blocks is emptied first).
    void Init(std::size_t elementSize, std::size_t growCount);
    void InitAndGrow(std::size_t elementSize, std::size_t growCount, std::size_t initialCount);
    // One block of count elements, linked first; its elements go onto the free list in address order,
    // so the block's last element is taken first. 1 (also for count 0) or 0 when memory is refused.
    int Grow(std::size_t count);
    void FreeAll();

    // Pops the free list, growing by the grow count when it is empty; null only when that fails.
    void* Take();
    // Pushes an element of this pool back onto the free list.
    void Return(void* element);

    std::size_t RequestedSize() const { return requestedSize_; }
    std::size_t ElementSize() const { return elementSize_; }
    std::size_t GrowCount() const { return growCount_; }
    std::size_t BlockCount() const { return blockCount_; }
    std::size_t ElementCount() const { return elementCount_; }
    std::size_t FreeCount() const { return free_.size(); }

private:
    struct BlockHeader {
        BlockHeader* next;
        std::size_t count;
        alignas(16) unsigned char data[1];
    };

    std::size_t requestedSize_ = 0;
    std::size_t elementSize_ = 4;
    std::size_t growCount_ = 0;
    std::size_t blockCount_ = 0;
    std::size_t elementCount_ = 0;
    BlockHeader* blocks_ = nullptr;
    // The free list as a stack: elements may be smaller than a pointer, so they cannot carry the links.
    std::vector<void*> free_;
};
