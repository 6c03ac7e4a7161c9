/*
 * Records hotkeys with their bar row and casts the spell held by a used slot.
 */
#include "GuiInterfaces/DlgShortcutBar.h"

#include "GuiInterfaces/SpellSlotObject.h"
#include "game/screens/RequestCastSpell.h"
#include "hudlib/HUDEntry.h"

DlgShortcutBar* g_pDlgShortcutBar = nullptr;

DlgShortcutBar::DlgShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgShortcutBar = this;
}

DlgShortcutBar::~DlgShortcutBar() {
    if (g_pDlgShortcutBar == this) g_pDlgShortcutBar = nullptr;
}

int DlgShortcutBar::OnHotkey(std::uint32_t virtualKey) {
    lastKey_ = virtualKey;
    // Virtual keys 0x70 to 0x7B are F1 to F12 and 0x10 is Shift: Shift+F1 gives row 1, plain F1 or
    // Shift+A row 0.
    const bool fKey = virtualKey >= 0x70 && virtualKey <= 0x7B;
    lastRow_ = fKey && IsHUDKeyDown(0x10) ? 1 : 0;
    return 0;
}

int DlgShortcutBar::UseSlot(SlotObject* object) {
    auto* spell = dynamic_cast<SpellSlotObject*>(object);
    // The cast also yields null for a null object, so empty and non-spell slots return 0.
    if (!spell) return 0;
    return RequestCastSpell(spell->GetSpellId()) ? 1 : 0;
}
