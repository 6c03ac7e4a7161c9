/*
 * Builds the tooltip of a spell slot by choosing the data source from the sub-mode: the level info
 * for a learned spell, the spell template for any other value. A missing table or record gives
 * null, so no tooltip.
 */
#include "game/slots/SpellSlotObject.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "game/hints/ObjectHints.h"
#include "game/richtext/RichTooltip.h"

CHUDTipItem* SpellSlotObject::GetTooltip() {
    if (subMode_ == kLearned) {
        const SpellLevelInfo* info = g_pSpellSpec ? g_pSpellSpec->GetSpellLevelInfo(spellId_, level_) : nullptr;
        return info ? ShowLearnedSpellHint(info, showNextLevel_, markUnstudied_) : nullptr;
    }
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId_) : nullptr;
    return spell ? ShowSpellHint(spell, showNextLevel_, markUnstudied_) : nullptr;
}
