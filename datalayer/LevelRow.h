// One row of a level table: table 8 trumps, 9 partners, else a profession.
#pragma once

#include <cstdint>
#include <string>

struct LevelRow {
    std::int32_t table = 0;
    std::int32_t level = 0;
    std::string experience; // cumulative experience at which the level ends, as decimal text (64-bit)
};
