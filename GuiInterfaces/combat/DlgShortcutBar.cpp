#include "GuiInterfaces/combat/DlgShortcutBar.h"

#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/slots/ItemSlotObject.h"
#include "GuiInterfaces/slots/RewardSlotObject.h"
#include "GuiInterfaces/slots/SpellSlotObject.h"
#include "game/items/ItemRequests.h"
#include "game/screens/RequestCastSpell.h"
#include "hudlib/HUDEntry.h"
#include "scene/ActionRules.h"

DlgShortcutBar* g_pDlgShortcutBar = nullptr;

DlgShortcutBar::DlgShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgShortcutBar = this;
}

DlgShortcutBar::~DlgShortcutBar() {
    if (g_pDlgShortcutBar == this) g_pDlgShortcutBar = nullptr;
}

int DlgShortcutBar::OnHotkey(std::uint32_t virtualKey) {
    lastKey_ = virtualKey;
    const bool fKey = virtualKey >= 0x70 && virtualKey <= 0x7B;
    lastRow_ = fKey && IsHUDKeyDown(0x10) ? 1 : 0;
    return 0;
}

void DlgShortcutBar::UseSlot(SlotObject* object) {
    if (!object) return;
    switch (object->GetKind()) {
        case SlotObject::kItem:
            if (auto* item = dynamic_cast<ItemSlotObject*>(object)) UseItemRecord(item->GetItem());
            break;
        case SlotObject::kSpell:
            if (IsActionBlocked(103, true)) return;
            if (auto* spell = dynamic_cast<SpellSlotObject*>(object)) RequestCastSpell(spell->GetSpellId());
            break;
        case SlotObject::kReward:
            // An action: performed through the action dialog.
            if (auto* action = dynamic_cast<RewardSlotObject*>(object))
                if (g_pDlgAction) g_pDlgAction->UseAction(action->GetAction());
            break;
        default:
            break;
    }
}
