// A partner innate (talent) of the innate tree.
#pragma once

#include <cstdint>
#include <string>

struct TalentTemplate {
    std::int32_t id = 0;
    std::string name;
    std::int32_t iconStyle = 0;
    std::int32_t maxLevel = 0;
    std::string description;
    std::int32_t layer = 0; // the tree layer it stands in
};
