#include "GuiInterfaces/combat/PanelShortcutFunc.h"

PanelShortcutFunc* g_pPanelShortcutFunc = nullptr;

PanelShortcutFunc::PanelShortcutFunc() : CHUDDialog(nullptr, 0, HUD_RECT()) {
    g_pPanelShortcutFunc = this;
}

PanelShortcutFunc::~PanelShortcutFunc() {
    if (g_pPanelShortcutFunc == this) g_pPanelShortcutFunc = nullptr;
}

void PanelShortcutFunc::ChangePKMode(int, int) {
    pkMode_ = (pkMode_ + 1) % 4;
}

void PanelShortcutFunc::SetFuncChecked(int index, bool checked) {
    if (index < 0 || index >= 32) return;
    const std::uint32_t bit = 1u << index;
    checkedFuncs_ = checked ? (checkedFuncs_ | bit) : (checkedFuncs_ & ~bit);
}

bool PanelShortcutFunc::IsFuncChecked(int index) const {
    return index >= 0 && index < 32 && (checkedFuncs_ & (1u << index)) != 0;
}
