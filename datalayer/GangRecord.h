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
    std::int32_t businessQuota = 0;
    std::string notice; // UTF-8
    std::int32_t clanCount = 0;
    std::int32_t achievementCount = 0;
    std::int32_t achievementPoints = 0;
};

// One member of the own gang as the gang dialogs list it.
struct GangMemberEntry {
    std::uint32_t memberId = 0;
    std::string name; // UTF-8; empty for a member without a person record
    std::int32_t figure = 0;
};

struct GangBuilding {
    std::int32_t buildingId = 0;
    std::int32_t level = 0;
    std::int32_t state = 0; // 1 destroyed, 2 empty, 3 good, 4 under construction
};
