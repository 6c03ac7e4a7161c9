// A named value with a description (partner moods and statuses).
#pragma once

#include <cstdint>
#include <string>

struct NameDescRecord {
    std::int32_t id = 0;
    std::string name;        // UTF-8
    std::string description; // UTF-8
};
