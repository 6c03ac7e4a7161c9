// All time in the system comes through one clock. The real clock reads the monotonic time; tests
// and the host install a stepped clock so nothing sleeps for real. Millisecond ticks are 32-bit and
// wrap like the originals.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>

namespace platform {

class IClock {
public:
    virtual ~IClock() = default;
    virtual std::uint32_t TickCount() = 0;     // milliseconds, wraps at 2^32
    virtual std::uint64_t PerfCounter() = 0;   // high-resolution counter
    virtual std::uint64_t PerfFrequency() = 0; // counts per second
    virtual std::time_t WallTime() = 0;        // seconds since the epoch (for local-time texts)
    virtual void Sleep(std::uint32_t ms) = 0;
};

// The clock in use (the real one unless replaced). SetClock(nullptr) restores the real clock.
IClock& Clock();
void SetClock(IClock* clock);

// Shorthands over Clock().
std::uint32_t GetTickCountMs();
void SleepMs(std::uint32_t ms);

// The wait of a worker thread: returns once `ms` milliseconds of the clock in use have passed (false) or
// as soon as `stop` gives true (true); `stop` is checked whenever `wake` is notified. `lock` holds the
// mutex that `wake` waits with. Unlike SleepMs it never moves a stepped clock: under one, the wait ends
// when the clock has been advanced by `ms`.
bool WaitOnClock(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::uint32_t ms,
                 const std::function<bool()>& stop);

class RealClock : public IClock {
public:
    std::uint32_t TickCount() override;
    std::uint64_t PerfCounter() override;
    std::uint64_t PerfFrequency() override;
    std::time_t WallTime() override;
    void Sleep(std::uint32_t ms) override;
};

// A clock that moves only when told. Sleep advances it by the slept time. Thread-safe.
class SteppedClock : public IClock {
public:
    explicit SteppedClock(std::uint32_t startTicks = 0, std::time_t wallStart = 1700000000);
    std::uint32_t TickCount() override;
    std::uint64_t PerfCounter() override;   // microseconds
    std::uint64_t PerfFrequency() override; // 1000000
    std::time_t WallTime() override;
    void Sleep(std::uint32_t ms) override;
    void Advance(std::uint32_t ms);
    void SetTicks(std::uint32_t ticks);

private:
    std::mutex mutex_;
    std::uint32_t ticks_;
    std::uint64_t micros_ = 0;
    std::time_t wallStart_;
};

// Installs a clock for a scope and restores the previous one after.
class ScopedClock {
public:
    explicit ScopedClock(IClock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    IClock* previous_;
};

} // namespace platform
