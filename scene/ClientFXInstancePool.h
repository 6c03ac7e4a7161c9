// The instances of both client effects managers, in blocks of 32 slots with a used mask; emptied
// blocks are kept for reuse.
#pragma once

#include <cstdint>
#include <list>

#include "scene/ClientFXInstance.h"

class ClientFXInstancePool {
public:
    static constexpr int kBlockSize = 32;

    ClientFXInstancePool() = default;
    ~ClientFXInstancePool();
    ClientFXInstancePool(const ClientFXInstancePool&) = delete;
    ClientFXInstancePool& operator=(const ClientFXInstancePool&) = delete;

    // A fresh instance in the lowest free slot of the first block with one; null when none can be had.
    ClientFXInstance* Take();
    // Destroys a live instance of this pool and frees its slot; false for anything else.
    bool Release(ClientFXInstance* instance);
    bool IsLive(const ClientFXInstance* instance) const;
    std::uint32_t LiveCount() const { return live_; }
    std::size_t BlockCount() const { return blocks_.size(); }
    std::size_t FreeBlockCount() const { return free_.size(); }

private:
    struct Block {
        std::uint32_t mask = 0;
        alignas(ClientFXInstance) unsigned char slots[kBlockSize][sizeof(ClientFXInstance)];
        ClientFXInstance* Slot(int i) { return reinterpret_cast<ClientFXInstance*>(slots[i]); }
    };
    bool Find(const ClientFXInstance* instance, std::list<Block*>::const_iterator& block, int& slot) const;

    std::list<Block*> blocks_; // blocks with live instances, in order
    std::list<Block*> free_;   // empty blocks kept for reuse
    std::uint32_t live_ = 0;
};

// The process-wide pool both managers share: made by the first manager, deleted by a manager's end when
// no instance is live.
ClientFXInstancePool* ClientFXInstancePool_Get();
void ClientFXInstancePool_Create();
void ClientFXInstancePool_DeleteIfIdle();
