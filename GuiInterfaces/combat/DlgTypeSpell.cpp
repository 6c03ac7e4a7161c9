/*
 * Finds two slots by layout name, bars them from being dragged and routes left press and right
 * click into one handler, which takes the spell id from whatever object the clicked slot holds at
 * that moment.
 */
#include "GuiInterfaces/combat/DlgTypeSpell.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "hudlib/HUDEventArgs.h"

DlgTypeSpell::DlgTypeSpell() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

int DlgTypeSpell::OnInitDialog() {
    const char* names[2] = {"DlgTypeSpell_Slot", "DlgTypeSpell_Slot1"};
    for (int i = 0; i < 2; ++i) {
        CHUDWindow* window = FindWindowByName(names[i]);
        slots_[i] = window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
        // A missing slot ends the set-up with 0, so OnCast has to allow for null entries.
        if (!slots_[i]) return 0;
        slots_[i]->SetDraggable(0);
        slots_[i]->slotTag = 7;
        slots_[i]->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgTypeSpell::OnCast);
        slots_[i]->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgTypeSpell::OnCast);
    }
    return 1;
}

void DlgTypeSpell::OnCast(CHUDEventArgs* args) {
    for (HUDSlot* slot : slots_)
        if (slot && args && slot == args->sender)
            if (auto* spell = dynamic_cast<SpellSlotObject*>(slot->GetObject())) RequestCastSpell(spell->GetSpellId());
}
