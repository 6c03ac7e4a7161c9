// What a clan of one level may reach: its boom limit.
#pragma once

#include <cstdint>

struct SocialityTemplate {
    std::int32_t level = 0;     // clan level
    std::int32_t boomLimit = 0; // the highest boom the clan keeps at this level
};
