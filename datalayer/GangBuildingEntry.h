// One building of the own gang as the building list of message 593 gives it.
#pragma once

#include <cstdint>

struct GangBuildingEntry {
    std::int32_t buildingId = 0;
    std::int32_t state = 0;      // 1 destroyed, 2 empty, 3 good, 4 under construction
    std::int32_t level = 0;      // the current level
    std::int32_t degree = 0;     // construction degree reached towards the next level
    std::int32_t durability = 0; // durability of the current level
};
