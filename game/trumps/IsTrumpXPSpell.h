// Whether the spell is the XP spell of an equipped trump.
#pragma once

#include <cstdint>

bool IsTrumpXPSpell(std::int32_t spellId);
