/*
 * Enters the lock at construction and leaves it once, by Unlock or by the destructor.
 */
#include "shell/ScopedLock.h"

ScopedLock::ScopedLock(CriticalLock* lock) : lock_(lock) {
    if (lock_) EnterLock(lock_);
}

ScopedLock::~ScopedLock() {
    Unlock();
}

CriticalLock* ScopedLock::Unlock() {
    CriticalLock* lock = lock_;
    if (lock_) {
        LeaveLock(lock_);
        lock_ = nullptr;
    }
    return lock;
}
