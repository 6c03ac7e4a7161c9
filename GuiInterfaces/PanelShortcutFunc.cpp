/*
 * Publishes the newest panel globally and steps the PK mode in a cycle.
 */
#include "GuiInterfaces/PanelShortcutFunc.h"

PanelShortcutFunc* g_pPanelShortcutFunc = nullptr;

PanelShortcutFunc::PanelShortcutFunc() : CHUDDialog(nullptr, 0, HUD_RECT()) {
    g_pPanelShortcutFunc = this;
}

PanelShortcutFunc::~PanelShortcutFunc() {
    if (g_pPanelShortcutFunc == this) g_pPanelShortcutFunc = nullptr;
}

void PanelShortcutFunc::ChangePKMode(int, int) {
    // Wraps after 3: (3 + 1) % 4 is 0.
    pkMode_ = (pkMode_ + 1) % 4;
}
