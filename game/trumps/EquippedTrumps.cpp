/*
 * Resolves a worn position step by step: position to item, item guid to trump record, and the
 * record's spell ids to spell templates. A missing item, record or data source ends the chain with
 * null or leaves a spell at 0, so callers must test what they get.
 */
#include "game/trumps/EquippedTrumps.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/items/ItemLocations.h"

namespace {
constexpr int kTrumpEquipKind = 11;
constexpr std::int32_t kXpSpellMarker = 7;
} // namespace

const ItemInstanceRecord* GetEquippedTrumpItem(int t) {
    if (t < 0 || t >= kEquippedTrumpCount) return nullptr;
    const ItemInstanceRecord* item = GetEquippedItem(kTrumpEquipKind, t);
    return item && !item->IsEmpty() ? item : nullptr;
}

const TrumpRecord* GetEquippedTrump(int t) {
    const ItemInstanceRecord* item = GetEquippedTrumpItem(t);
    return item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
}

TrumpBarSpells GetTrumpBarSpells(const TrumpRecord& trump) {
    TrumpBarSpells out;
    for (std::int32_t spellId : trump.spells) {
        const SpellTemplate* spell = spellId != 0 && g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
        if (!spell) continue;
        if (spell->trumpMarker == kXpSpellMarker) {
            // The first marked spell in slot order wins; a further one is dropped, not taken as
            // the trump spell.
            if (out.xpSpell == 0) out.xpSpell = spellId;
        } else if (out.trumpSpell == 0) {
            out.trumpSpell = spellId;
        }
    }
    return out;
}
