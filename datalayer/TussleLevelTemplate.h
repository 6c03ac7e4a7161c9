// A tussle (arena) level: the tussle experience it takes.
#pragma once

#include <cstdint>

struct TussleLevelTemplate {
    std::int32_t level = 0;
    std::int32_t experience = 0;
};
