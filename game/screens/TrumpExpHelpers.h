// Level-table helpers of the magic-item experience computations.
#pragma once

#include <cstdint>
#include <string>

struct LevelRow;

// The decimal number at the start of the text, read as a stream reads it (leading blanks and a sign
// allowed); 0 when none, the nearest limit on overflow.
std::int64_t ParseInt64(const std::string& text);
// The cumulative experience at which the row's level ends; 0 for a null row.
std::int64_t GetLevelRowExp(const LevelRow* row);
