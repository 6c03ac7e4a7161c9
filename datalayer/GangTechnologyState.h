// One technology of the own gang: its id and its state (2 mastered).
#pragma once

#include <cstdint>

struct GangTechnologyState {
    std::int32_t technologyId = 0;
    std::int32_t state = 0;
};
