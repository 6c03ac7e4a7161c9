#include "GuiInterfaces/DlgShortcutBar.h"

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
    const bool fKey = virtualKey >= 0x70 && virtualKey <= 0x7B;
    lastRow_ = fKey && IsHUDKeyDown(0x10) ? 1 : 0;
    return 0;
}
