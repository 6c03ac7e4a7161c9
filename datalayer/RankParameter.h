// Whether a ranking type offers a reward for a period (0 today ... 6 total): the ranking dialog shows its
// claim button then.
#pragma once

#include <cstdint>

struct RankParameter {
    std::int32_t rankType = 0;
    std::int32_t period = 0;
    std::int32_t flag = 0; // only the low byte counts
};
