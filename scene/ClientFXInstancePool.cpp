/*
 * Builds instances in place inside raw blocks, where a set mask bit marks a slot that holds a live
 * object. Take fills slots, and Release finds the block by address, destroys the object and parks
 * a block that has become empty in free_. A block is in exactly one of the two lists, and
 * addresses stay fixed while an instance lives.
 */
#include "scene/ClientFXInstancePool.h"

#include <new>

namespace {
ClientFXInstancePool* g_pool = nullptr;
}

ClientFXInstancePool::~ClientFXInstancePool() {
    for (Block* block : blocks_) {
        // Only marked slots hold constructed objects; the others are raw bytes and must not be
        // destroyed.
        for (int i = 0; i < kBlockSize; ++i)
            if (block->mask & (1u << i)) block->Slot(i)->~ClientFXInstance();
        delete block;
    }
    for (Block* block : free_) delete block;
}

ClientFXInstance* ClientFXInstancePool::Take() {
    Block* target = nullptr;
    for (Block* block : blocks_)
        if (block->mask != 0xFFFFFFFFu) {
            target = block;
            break;
        }
    // A parked block is used before a new one is allocated.
    if (!target) {
        if (!free_.empty()) {
            target = free_.front();
            free_.pop_front();
        } else {
            target = new (std::nothrow) Block;
            if (!target) return nullptr;
        }
        blocks_.push_back(target);
    }
    // Finds the lowest clear bit: a mask of 1011 in binary gives slot 2. The chosen block has one,
    // so the search ends.
    int slot = 0;
    while (target->mask & (1u << slot)) ++slot;
    target->mask |= 1u << slot;
    ++live_;
    return new (target->slots[slot]) ClientFXInstance;
}

bool ClientFXInstancePool::Find(const ClientFXInstance* instance, std::list<Block*>::const_iterator& block,
                                int& slot) const {
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
        const auto* first = reinterpret_cast<const unsigned char*>((*it)->slots);
        const auto* p = reinterpret_cast<const unsigned char*>(instance);
        if (p < first || p >= first + sizeof((*it)->slots)) continue;
        const std::size_t offset = std::size_t(p - first);
        // An address within a slot but not at its start is no instance.
        if (offset % sizeof(ClientFXInstance) != 0) return false;
        slot = int(offset / sizeof(ClientFXInstance));
        block = it;
        return ((*it)->mask & (1u << slot)) != 0;
    }
    return false;
}

bool ClientFXInstancePool::IsLive(const ClientFXInstance* instance) const {
    std::list<Block*>::const_iterator block;
    int slot = 0;
    return instance && Find(instance, block, slot);
}

// The mask is checked through Find first, so releasing twice answers false instead of destroying
// again.
bool ClientFXInstancePool::Release(ClientFXInstance* instance) {
    std::list<Block*>::const_iterator it;
    int slot = 0;
    if (!instance || !Find(instance, it, slot)) return false;
    Block* block = *it;
    instance->~ClientFXInstance();
    block->mask &= ~(1u << slot);
    --live_;
    if (block->mask == 0) {
        blocks_.erase(it);
        free_.push_back(block);
    }
    return true;
}

ClientFXInstancePool* ClientFXInstancePool_Get() {
    return g_pool;
}

void ClientFXInstancePool_Create() {
    if (!g_pool) g_pool = new ClientFXInstancePool;
}

// Does nothing while an instance lives, as deleting the pool would destroy it under its user.
void ClientFXInstancePool_DeleteIfIdle() {
    if (g_pool && g_pool->LiveCount() == 0) {
        delete g_pool;
        g_pool = nullptr;
    }
}
