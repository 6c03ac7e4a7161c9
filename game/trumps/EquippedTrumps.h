// The trumps the player wears (equipment slots 11, 12 and 13) and the two spells each brings to the
// trump bar: an ordinary trump spell and its XP spell.
#pragma once

#include <cstdint>

struct ItemInstanceRecord;
struct TrumpRecord;

constexpr int kEquippedTrumpCount = 3;

struct TrumpBarSpells {
    std::int32_t trumpSpell = 0; // 0 none
    std::int32_t xpSpell = 0;    // 0 none
};

// The item worn as trump t (0..2), or null.
const ItemInstanceRecord* GetEquippedTrumpItem(int t);
// The trump record of the item worn as trump t, or null.
const TrumpRecord* GetEquippedTrump(int t);
// A trump's XP spell is the spell of its three spell slots whose template carries the trump-spell marker
// (7, the mark of a spell that only the XP state lets the player cast); its trump spell is the first of
// the others. Spells without a template are neither.
TrumpBarSpells GetTrumpBarSpells(const TrumpRecord& trump);
