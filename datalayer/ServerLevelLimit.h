// A step of the world's level limits: the values the mini map's status tip shows and the next step.
#pragma once

#include <cstdint>

struct ServerLevelLimit {
    std::int32_t id = 0;
    std::int32_t value4 = 0;  // the second opening level of the step
    std::int32_t value8 = 0;  // the limit of the first step; the first opening level
    std::int32_t value12 = 0; // the limit once the step is reached
    std::int32_t nextId = 0;
};
