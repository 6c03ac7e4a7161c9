/*
 * Publishes one lock pointer atomically, so other threads can fetch it at any time.
 */
#include "shell/RenderLock.h"

#include <atomic>

namespace {
std::atomic<CriticalLock*> g_renderLock{nullptr};
}

CriticalLock* GetRenderLock() {
    return g_renderLock.load();
}

void SetRenderLock(CriticalLock* lock) {
    g_renderLock.store(lock);
}
