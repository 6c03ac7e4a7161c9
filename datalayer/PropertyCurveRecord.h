// The total fight value a character of one level is measured against (the attribute page's bonus hint).
#pragma once

#include <cstdint>

struct PropertyCurveRecord {
    std::int32_t level = 0;
    std::int32_t base = 0;
};
