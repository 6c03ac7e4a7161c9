// A trump (talisman) template.
#pragma once

#include <cstdint>

struct TrumpTemplate {
    std::int32_t id = 0;
    std::int32_t itemTemplateId = 0;
    std::int32_t mixLimitKind = 0;
    std::int32_t cardRole = 0; // 0 any, 1 main card only, 2 material only
    std::int32_t typeFlags = 0; // 1 physical attack, 2 magical attack, 4 physical defence, 8 magical defence, 16 HP
    std::int32_t requiredSpirit = 0; // the spirit the character needs to use the trump
};
