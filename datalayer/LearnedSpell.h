// A spell the local character has learned.
#pragma once

#include <cstdint>

struct LearnedSpell {
    std::int32_t spellId = 0;
    std::int32_t level = 0;
    std::int32_t flag = 0;         // a life skill's speed-up (gathering time shown as met)
    std::int32_t bookPosition = 0; // the spell book position, as its template gives it
    std::int32_t proficiency = 0;  // a life skill's proficiency
};
