/*
 * Hands out equal-sized elements cut from malloc blocks and keeps the unused ones on a stack of
 * pointers. Grow adds a block and pushes its elements, Take pops one and Return pushes it back.
 * FreeAll releases the blocks, which ends the life of elements still handed out; Init does the
 * same before it changes the element size.
 */
#include "services/crypto/FixedSizePool.h"

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

FixedSizePool::~FixedSizePool() {
    FreeAll();
}

void FixedSizePool::Init(std::size_t elementSize, std::size_t growCount) {
    FreeAll();
    requestedSize_ = elementSize;
    // A request of 10 gives 12. A request of 0 is raised to 4 below, which also keeps the division
    // in Grow valid.
    std::size_t rounded = (elementSize + 3) / 4 * 4;
    elementSize_ = rounded < 4 ? 4 : rounded;
    growCount_ = growCount;
}

void FixedSizePool::InitAndGrow(std::size_t elementSize, std::size_t growCount, std::size_t initialCount) {
    Init(elementSize, growCount);
    Grow(initialCount);
}

int FixedSizePool::Grow(std::size_t count) {
    if (count == 0) {
        return 1;
    }
    const std::size_t header = offsetof(BlockHeader, data);
    if (count > (std::numeric_limits<std::size_t>::max() - header) / elementSize_) {
        return 0;
    }
    try {
        // Room for every element on the free list, so returning an element never allocates.
        free_.reserve(elementCount_ + count);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    // The list has its room already, so a refusal here leaves nothing to undo and the pushes below
    // cannot throw.
    void* memory = std::malloc(header + count * elementSize_);
    if (memory == nullptr) {
        return 0;
    }
    auto* block = static_cast<BlockHeader*>(memory);
    block->next = blocks_;
    block->count = count;
    blocks_ = block;
    ++blockCount_;
    elementCount_ += count;
    unsigned char* first = static_cast<unsigned char*>(memory) + header;
    for (std::size_t i = 0; i < count; ++i) {
        free_.push_back(first + i * elementSize_);
    }
    return 1;
}

void FixedSizePool::FreeAll() {
    while (blocks_ != nullptr) {
        BlockHeader* next = blocks_->next;
        std::free(blocks_);
        blocks_ = next;
    }
    free_.clear();
    blockCount_ = 0;
    elementCount_ = 0;
}

void* FixedSizePool::Take() {
    // A grow count of 0 fixes the pool's size: once the list is empty, Take answers null.
    if (free_.empty() && (growCount_ == 0 || Grow(growCount_) == 0)) {
        return nullptr;
    }
    if (free_.empty()) {
        return nullptr;
    }
    void* element = free_.back();
    free_.pop_back();
    return element;
}

void FixedSizePool::Return(void* element) {
    if (element != nullptr) {
        // An element may come back only once per Take; a second push would let two callers receive
        // the same memory.
        free_.push_back(element);
    }
}
