// A named place in the growth assistant that other windows open it at: a theme and an entry of it.
#pragma once

#include <cstdint>

struct GrowAssistLink {
    std::int32_t id = 0;
    std::int32_t theme = 0;
    std::int32_t entryId = 0;
};
