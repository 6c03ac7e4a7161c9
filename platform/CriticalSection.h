// A Windows-style critical section: a recursive mutex.
#pragma once

#include <mutex>

namespace platform {

// Wraps a recursive mutex, so a thread may enter again while inside and owes one Leave for each
// successful entry.
class CriticalSection {
public:
    void Enter() { mutex_.lock(); }
    bool TryEnter() { return mutex_.try_lock(); }
    void Leave() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

class ScopedCriticalSection {
public:
    explicit ScopedCriticalSection(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
    ~ScopedCriticalSection() { cs_.Leave(); }
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

private:
    // Held by reference, so the section must outlive this guard.
    CriticalSection& cs_;
};

} // namespace platform
