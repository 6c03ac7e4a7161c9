// A creature template: what the client shows of the creatures made from it.
#pragma once

#include <cstdint>
#include <string>

struct CreatureTemplate {
    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t functionIcon = 0; // background style of the NPC function icon, 0 none
    std::int32_t headPicture = 0;  // head picture style
    std::int32_t levelCap = 0;
    std::int32_t damageType = 0;
};
