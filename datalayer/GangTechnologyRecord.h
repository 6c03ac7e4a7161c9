// A gang technology: id, level and icon.
#pragma once

#include <cstdint>
#include <string>

struct GangTechnologyRecord {
    std::int32_t id = 0;
    std::int32_t level = 0;
    std::int32_t iconStyle = 0;
    std::string name;
};
