// A gang building template: its name and its tier (0..2).
#pragma once

#include <cstdint>
#include <string>

struct GangBuildingTemplate {
    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t tier = 0;
};
