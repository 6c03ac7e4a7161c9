// A mission template (the fields the taken-mission records need so far).
#pragma once

#include <cstdint>
#include <string>

struct MissionTemplate {
    std::int32_t id = 0;
    std::string name;
    std::int32_t type = 0;              // 0..5
    std::int32_t level = 0;
    std::int32_t giverId = 0;
    std::int32_t handInId = 0;
};
