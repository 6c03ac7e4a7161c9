// A linked-equipment bonus: the star range of the lowest-starred linked piece it applies to, and the
// factor of its bonus value.
#pragma once

#include <cstdint>

struct LinkEquipBonus {
    std::int32_t lowStar = 0;
    std::int32_t highStar = 0;
    float factor = 0.0f;
};
