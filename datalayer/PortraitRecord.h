// One picture of the character portrait: the background style shown for a sex, a profession and the
// face or hair number the character chose.
#pragma once

#include <cstdint>

struct PortraitRecord {
    static constexpr std::int32_t kFace = 0;
    static constexpr std::int32_t kHair = 1;

    std::int32_t sex = 0;        // 1 male, 2 female
    std::int32_t profession = 0;
    std::int32_t part = 0;       // kFace or kHair
    std::int32_t number = 0;     // face or hair number of the character
    std::int32_t style = -1;     // HUD background style id
};
