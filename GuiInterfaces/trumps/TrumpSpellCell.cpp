/*
 * Turns a spell id into what a slot shows and into a level text. Both functions look the template
 * up through the same helper, so an unknown id empties the slot in one and gives an empty string
 * in the other.
 */
#include "GuiInterfaces/trumps/TrumpSpellCell.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellTemplate.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDStringTable.h"

namespace {

// Id 0 means no spell and is not looked up; null also stands for data templates that don't exist
// yet.
const SpellTemplate* SpellOf(std::int32_t spellId) {
    return spellId != 0 && g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spellId) : nullptr;
}

} // namespace

bool FillTrumpSpellSlot(HUDSlot* slot, std::int32_t spellId) {
    if (!slot) return false;
    const SpellTemplate* spell = SpellOf(spellId);
    SpellSlotObject* object = spell ? MakeSpellButtonSlotObject(spell) : nullptr;
    if (object) object->SetIconSize(slot->GetSize());
    // Runs for a null object too: that is how the slot loses the spell it held before.
    slot->SetObject(object);
    return object != nullptr;
}

CHUDString TrumpSpellLevelText(std::int32_t spellId) {
    const SpellTemplate* spell = SpellOf(spellId);
    if (!spell) return CHUDString();
    CHUDString text;
    FormatChineseNumeral(text, spell->level);
    return text + GetHUDString("IDS_HINT_SPELL_LEVEL");
}
