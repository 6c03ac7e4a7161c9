/*
 * Compares the id with the XP spell of the trump in each equipped position.
 */
#include "game/trumps/IsTrumpXPSpell.h"

#include "datalayer/TrumpRecord.h"
#include "game/trumps/EquippedTrumps.h"

bool IsTrumpXPSpell(std::int32_t spellId) {
    // An XP spell of 0 means none, so id 0 would otherwise match a trump without one.
    if (spellId == 0) return false;
    for (int t = 0; t < kEquippedTrumpCount; ++t)
        if (const TrumpRecord* trump = GetEquippedTrump(t))
            if (GetTrumpBarSpells(*trump).xpSpell == spellId) return true;
    return false;
}
