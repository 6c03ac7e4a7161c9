#include "GuiInterfaces/gang/DlgGangMonger.h"

DlgGangMonger* g_pDlgGangMonger = nullptr;

DlgGangMonger::DlgGangMonger() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangMonger = this;
}

DlgGangMonger::~DlgGangMonger() {
    if (g_pDlgGangMonger == this) g_pDlgGangMonger = nullptr;
}

void DlgGangMonger::ChangeMonger(CHUDMenu*, void*, int index, std::uint32_t memberId) {
    lastIndex_ = index;
    lastMember_ = memberId;
}
