#include "services/system/ClockHelpers.h"

#include "platform/Clock.h"

double GetTimeSeconds() {
    return static_cast<double>(platform::GetTickCountMs()) * static_cast<double>(0.001f);
}

void SleepMs(std::uint32_t ms) {
    platform::SleepMs(ms);
}

std::uint64_t GetPerfTicksPerMs() {
    // Read from the clock in use (a test or the host may replace it); never 0, so never a division by 0.
    const std::uint64_t perMs = platform::Clock().PerfFrequency() / 1000;
    return perMs != 0 ? perMs : 1;
}
