/*
 * Measures time from a stored counter reading; nothing runs in between, and each query reads the
 * clock anew.
 */
#include "services/system/PerfTimer.h"

#include "platform/Clock.h"
#include "services/system/ClockHelpers.h"

void PerfTimer::Start(std::int32_t duration) {
    durationMs = duration;
    startCount = platform::Clock().PerfCounter();
}

void PerfTimer::Restart() {
    startCount = platform::Clock().PerfCounter();
}

std::int64_t PerfTimer::GetElapsedMs() const {
    const std::uint64_t ticks = platform::Clock().PerfCounter() - startCount;
    // Whole division drops a started millisecond: at 10000 ticks per millisecond, 25000 ticks give
    // 2.
    return static_cast<std::int64_t>(ticks / GetPerfTicksPerMs());
}

std::int32_t PerfTimer::GetRemainingMs() const {
    // Subtracting in 64 bits keeps a very long elapsed time from overflowing.
    const std::int64_t remaining = static_cast<std::int64_t>(durationMs) - GetElapsedMs();
    return remaining < 1 ? 0 : static_cast<std::int32_t>(remaining);
}
