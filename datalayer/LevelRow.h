// One row of a level table: table 8 trumps, 9 partners, else a profession.
#pragma once

#include <cstdint>
#include <string>

struct LevelRow {
    std::int32_t table = 0;
    std::int32_t level = 0;
    std::string experience; // cumulative experience at which the level ends, as decimal text (64-bit)
    std::int32_t maxFatigue = 0;
    // Factors of the percentage figures of a character of this profession and level: physical hit,
    // physical strong hit, magic hit, magic strong hit, physical dodge, magic dodge.
    float physicalHitFactor = 0.0f;
    float physicalStrongHitFactor = 0.0f;
    float magicHitFactor = 0.0f;
    float magicStrongHitFactor = 0.0f;
    float physicalDodgeFactor = 0.0f;
    float magicDodgeFactor = 0.0f;
};
