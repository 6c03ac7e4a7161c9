// One recorded teleport place: the map and the position, and the name the player gave it.
#pragma once

#include <cstdint>
#include <string>

struct TeleportRecord {
    std::int32_t mapId = 0;
    float x = 0;
    float z = 0;
    std::string name; // UTF-8; empty = no name
};
