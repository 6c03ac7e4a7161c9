// What appointing a gang post costs at one gang level, and the building levels a gang building has.
#pragma once

#include <cstdint>
#include <string>

struct GangAppointTemplate {
    std::int32_t level = 0; // the gang level, the key
    std::int32_t leader = 0;
    std::int32_t vice = 0;
    std::int32_t forger = 0;
    std::int32_t needleman = 0;
    std::int32_t workman = 0;
    std::int32_t chemist = 0;
    std::int32_t essence = 0; // every elite post (7 to 14)
    std::int32_t monger = 0;  // naming a gang merchant, in silver

    // The cost of a post, in gang money; 0 for the member posts and any other number.
    std::int32_t CostOfPost(int post) const {
        switch (post) {
        case 1: return leader;
        case 2: return vice;
        case 3: return forger;
        case 4: return needleman;
        case 5: return workman;
        case 6: return chemist;
        default: return post >= 7 && post <= 14 ? essence : 0;
        }
    }
};

// One level a gang building can be raised to.
struct GangBuildingLevel {
    std::int32_t buildingId = 0;
    std::int32_t level = 0;
    std::int32_t pictureStyle = 0;  // background style of the level's picture
    std::int32_t nextDegree = 0;    // construction degree needed to raise it to the next level
    std::int32_t maxDurability = 0;
    std::string description;        // UTF-8
};
