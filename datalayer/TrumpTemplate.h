// A trump (talisman) template.
#pragma once

#include <cstdint>
#include <string>

struct TrumpTemplate {
    std::int32_t id = 0;
    std::int32_t itemTemplateId = 0;
    std::int32_t mixLimitKind = 0;
    std::int32_t cardRole = 0; // 0 any, 1 main card only, 2 material only
    std::int32_t typeFlags = 0; // 1 physical attack, 2 magical attack, 4 physical defence, 8 magical defence, 16 HP
    // Synthesis: the default spells of spell slots 1 to 3, the card picture's background style, the card's
    // tips text (UTF-8) and the spell-slot flags a material passes on (4 slot 1, 2 slot 2, 1 slot 3).
    std::int32_t defaultSpell1 = 0;
    std::int32_t defaultSpell2 = 0;
    std::int32_t defaultSpell3 = 0;
    std::int32_t pictureStyle = 0;
    std::string tips;
    std::int32_t spellSlotFlags = 0;
    std::int32_t requiredSpirit = 0; // the spirit the character needs to use the trump

    // The default spell of spell slot 1 to 3; 0 for any other slot.
    std::int32_t DefaultSpell(int slot) const {
        return slot == 1 ? defaultSpell1 : slot == 2 ? defaultSpell2 : slot == 3 ? defaultSpell3 : 0;
    }
};
