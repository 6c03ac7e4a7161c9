// A spell the local character has learned.
#pragma once

#include <cstdint>

struct LearnedSpell {
    std::int32_t spellId = 0;
    std::int32_t level = 0;
};
