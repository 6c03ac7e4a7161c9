// The player's own gang, and one of its buildings.
#pragma once

#include <cstdint>
#include <string>

struct GangRecord {
    std::uint32_t id = 0;
    std::string name; // UTF-8
    std::int32_t level = 0;
    std::int32_t funds = 0; // money (wen)
    std::int32_t prosperity = 0;
};

struct GangBuilding {
    std::int32_t buildingId = 0;
    std::int32_t level = 0;
    std::int32_t state = 0; // 1 destroyed, 2 empty, 3 good, 4 under construction
};
