// An instance (a dungeon with a daily count): its name and description.
#pragma once

#include <cstdint>
#include <string>

struct InstanceTemplate {
    std::int32_t id = 0;
    std::string name;        // UTF-8
    std::string description; // UTF-8
};
