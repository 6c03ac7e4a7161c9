// Whether the spell is the XP spell of an equipped trump. The trump bar brings the trumps' XP spells;
// until it does, no spell is one.
#pragma once

#include <cstdint>

bool IsTrumpXPSpell(std::int32_t spellId);
