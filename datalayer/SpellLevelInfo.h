// One level of a learned spell: the spell, the level and its digging (study) time in seconds.
#pragma once

#include <cstdint>

struct SpellLevelInfo {
    std::int32_t spellId = 0;
    std::int32_t level = 0;
    std::int32_t diggingTime = 0;
};
