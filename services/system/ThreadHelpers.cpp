/*
 * Wraps a heap-allocated lock in free functions that accept null, and starts a worker thread
 * around a plain function pointer.
 */
#include "services/system/ThreadHelpers.h"

#include <new>

CriticalLock* NewLock() {
    // A failed allocation gives null instead of throwing, and EnterLock and LeaveLock then do
    // nothing.
    return new (std::nothrow) CriticalLock();
}

void EnterLock(CriticalLock* lock) {
    if (lock != nullptr) lock->Enter();
}

int LeaveLock(CriticalLock* lock) {
    if (lock != nullptr) lock->Leave();
    return 0;
}

void DeleteLock(CriticalLock* lock) {
    delete lock;
}

std::unique_ptr<platform::WorkerThread> RunThread(ThreadProc proc, void* parameter) {
    if (proc == nullptr) return nullptr;
    auto thread = std::make_unique<platform::WorkerThread>();
    const bool started = thread->Start([proc, parameter](const std::atomic<bool>&) { return proc(parameter); });
    if (!started) return nullptr;
    return thread;
}
