#include "platform/Clock.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

RealClock& TheRealClock() {
    static RealClock clock;
    return clock;
}

std::atomic<IClock*> g_ownSlot{nullptr};

} // namespace

} // namespace platform

// This copy's slot, under a C name that programs export (see platform/CMakeLists.txt).
extern "C" __attribute__((visibility("default"))) std::atomic<platform::IClock*>* ZorProcessClockSlot() {
    return &platform::g_ownSlot;
}

namespace platform {
namespace {

// The tick count is one for the whole process, as the system's was: every module loaded into a program
// carries its own copy of this library, and each copy reads the clock through the program's slot when
// the program offers one. So the host's stepped clock drives the shell module, the data layer and the
// effects module alike; a program that offers no slot uses this copy's own.
std::atomic<IClock*>& Slot() {
    static std::atomic<IClock*>* const slot = [] {
        using SlotFunction = std::atomic<IClock*>* (*)();
        if (void* found = ::dlsym(RTLD_DEFAULT, "ZorProcessClockSlot"))
            return reinterpret_cast<SlotFunction>(found)();
        return &g_ownSlot;
    }();
    return *slot;
}

} // namespace

IClock& Clock() {
    IClock* clock = Slot().load(std::memory_order_acquire);
    return clock ? *clock : TheRealClock();
}

void SetClock(IClock* clock) {
    Slot().store(clock, std::memory_order_release);
}

std::uint32_t GetTickCountMs() {
    return Clock().TickCount();
}
void SleepMs(std::uint32_t ms) {
    Clock().Sleep(ms);
}

bool WaitOnClock(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::uint32_t ms,
                 const std::function<bool()>& stop) {
    // Real waits of at most this long notice a stepped clock that moved.
    constexpr std::uint32_t kPollMs = 10;
    const std::uint32_t start = GetTickCountMs();
    while (!stop()) {
        const std::uint32_t passed = GetTickCountMs() - start;
        if (passed >= ms) return false;
        const std::uint32_t left = ms - passed;
        wake.wait_for(lock, std::chrono::milliseconds(left < kPollMs ? left : kPollMs), stop);
    }
    return true;
}

std::uint32_t RealClock::TickCount() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

std::uint64_t RealClock::PerfCounter() {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint64_t>(ns.count());
}

std::uint64_t RealClock::PerfFrequency() {
    return 1000000000ull;
}

std::time_t RealClock::WallTime() {
    return std::time(nullptr);
}

void RealClock::Sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

SteppedClock::SteppedClock(std::uint32_t startTicks, std::time_t wallStart)
    : ticks_(startTicks), wallStart_(wallStart) {}

std::uint32_t SteppedClock::TickCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ticks_;
}

std::uint64_t SteppedClock::PerfCounter() {
    std::lock_guard<std::mutex> lock(mutex_);
    return micros_;
}

std::uint64_t SteppedClock::PerfFrequency() {
    return 1000000ull;
}

std::time_t SteppedClock::WallTime() {
    std::lock_guard<std::mutex> lock(mutex_);
    return wallStart_ + static_cast<std::time_t>(micros_ / 1000000ull);
}

void SteppedClock::Sleep(std::uint32_t ms) {
    Advance(ms);
}

void SteppedClock::Advance(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    ticks_ += ms; // wraps at 2^32 like the originals
    micros_ += static_cast<std::uint64_t>(ms) * 1000ull;
}

void SteppedClock::SetTicks(std::uint32_t ticks) {
    std::lock_guard<std::mutex> lock(mutex_);
    ticks_ = ticks;
}

ScopedClock::ScopedClock(IClock& clock) : previous_(Slot().load(std::memory_order_acquire)) {
    SetClock(&clock);
}

ScopedClock::~ScopedClock() {
    SetClock(previous_);
}

} // namespace platform
