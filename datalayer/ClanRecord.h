// The player's own clan (id 0: no clan).
#pragma once

#include <cstdint>
#include <string>

struct ClanRecord {
    std::uint32_t id = 0;
    std::string name; // UTF-8
    std::int32_t level = 0;
    std::int32_t value = 0; // money (wen)
    std::int32_t boom = 0;
    std::int32_t freeJoin = 0;
    std::uint32_t leaderChangeTime = 0; // s
    std::string bulletin;               // UTF-8
};
