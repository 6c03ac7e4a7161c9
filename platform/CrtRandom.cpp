/*
 * Steps one shared generator state atomically, without a lock.
 */
#include "platform/CrtRandom.h"

#include <atomic>
#include <cstdint>

namespace platform {
namespace {
std::atomic<std::uint32_t> g_state{1};
}

void CrtSrand(unsigned seed) {
    g_state.store(seed);
}

int CrtRand() {
    std::uint32_t state = g_state.load();
    std::uint32_t next;
    // A failed exchange reloads state, so next is recomputed from the current value.
    do {
        next = state * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(state, next));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

} // namespace platform
