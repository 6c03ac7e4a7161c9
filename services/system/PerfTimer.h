// A countdown on the high-resolution counter.
#pragma once

#include <cstdint>

class PerfTimer {
public:
    PerfTimer() = default;

    // Stores the duration and takes the start count.
    void Start(std::int32_t durationMs);
    // Takes a new start count; the duration stays.
    void Restart();
    std::int64_t GetElapsedMs() const;
    // The duration minus the elapsed milliseconds, or 0 once that is below 1.
    std::int32_t GetRemainingMs() const;

    std::int32_t durationMs = 0; // owners may set it directly
    std::int32_t reserved = 0;
    std::uint64_t startCount = 0;
};
