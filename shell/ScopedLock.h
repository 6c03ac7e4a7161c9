// Holds a critical section (or nothing) for a scope; Unlock leaves it early.
#pragma once

#include "services/system/ThreadHelpers.h"

class ScopedLock {
public:
    explicit ScopedLock(CriticalLock* lock);
    ~ScopedLock();
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    // Leaves the section when it is still held; answers it.
    CriticalLock* Unlock();

private:
    CriticalLock* lock_;
};
