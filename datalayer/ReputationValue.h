// The player's current value of one reputation.
#pragma once

#include <cstdint>

struct ReputationValue {
    std::int32_t id = 0;
    std::int32_t value = 0;
};
