// Duration texts: a count of seconds as days, hours, minutes and seconds, each unit written as its
// count followed at once by the unit's UI text ("IDS_TIME_DAY" ...). Units with a zero count are left
// out, so zero and negative counts give an empty text.
#pragma once

#include <cstdint>
#include <string>

// Units from days down to the finest unit: 0 days, 1 hours, 2 minutes, 3 seconds.
std::wstring FormatDuration(std::int64_t seconds, int finestUnit);
// At most `mostUnits` (at least 1) of the largest non-zero units, with the given unit keys.
std::wstring FormatDurationUnits(std::int64_t seconds, int mostUnits, const char* dayKey, const char* hourKey,
                                 const char* minuteKey, const char* secondKey);
std::wstring FormatDurationLargest(std::int64_t seconds, int mostUnits);
