// An activity the gang leader may schedule, as the server offers it.
#pragma once

#include <cstdint>
#include <string>

struct GangActivityTemplate {
    std::int32_t activityId = 0;
    std::int32_t cost = 0; // gang money
    std::int32_t levelLow = 0;
    std::int32_t levelHigh = 0;
    std::int32_t countA = 0;
    std::int32_t countB = 0;
    std::string name; // UTF-8
};
