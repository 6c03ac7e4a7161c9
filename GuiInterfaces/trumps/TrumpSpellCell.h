// A trump spell in a slot of the synthesis window (its card, the spell page's grid and the spell result):
// the spell's button object sized to the slot, and its level written as "<numeral>级".
#pragma once

#include <cstdint>

#include "hudlib/HUDString.h"

class HUDSlot;

// The slot gets the spell's object, or is emptied without a spell template; true when it holds a spell.
bool FillTrumpSpellSlot(HUDSlot* slot, std::int32_t spellId);
// The spell's level as a Chinese numeral followed by "IDS_HINT_SPELL_LEVEL"; empty without a spell template.
CHUDString TrumpSpellLevelText(std::int32_t spellId);
