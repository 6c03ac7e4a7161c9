// The grade frame of an icon: the sprite file drawn over items of a category (1 equipment, 2 trump,
// 3 other), grade and star level.
#pragma once

#include <cstdint>
#include <string>

struct SlotPayloadRecord {
    std::int32_t category = 0;
    std::int32_t grade = 0;
    std::int32_t star = 0;
    std::string file;
};
