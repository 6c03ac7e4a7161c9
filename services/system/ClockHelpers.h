// Clock readings and pauses, all through the platform clock.
#pragma once

#include <cstdint>

// The millisecond tick count, read as unsigned, times 0.001 (a float constant, as it always was).
double GetTimeSeconds();
void SleepMs(std::uint32_t ms);
// High-resolution counter ticks per millisecond (the counter's frequency / 1000, at least 1).
std::uint64_t GetPerfTicksPerMs();
