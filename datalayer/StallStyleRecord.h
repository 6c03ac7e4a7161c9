// A stall style the player owns: its template and, for a time-limited style, the seconds left when the
// server last told them.
#pragma once

#include <cstdint>

struct StallStyleRecord {
    std::int32_t styleId = 0;
    std::int32_t templateId = 0;
    std::int32_t timeLimited = 0; // non-zero: the style runs out
    std::int64_t secondsLeft = 0;
};
