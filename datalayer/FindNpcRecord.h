// One entry of the find-NPC menu: the level range and map it is offered on, its category and the
// location the player is walked to.
#pragma once

#include <cstdint>
#include <string>

struct FindNpcRecord {
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    std::int32_t mapId = -1;  // -1: any map
    std::string categoryName; // UTF-8
    std::int32_t categoryId = 0;
    std::string entryName; // UTF-8
    std::int32_t entryId = 0;
    std::int32_t npcId = 0; // the location the entry walks to
    std::string tip;        // UTF-8; may be empty
};
