#include "GuiInterfaces/activities/DlgTreasureBox.h"

#include "scene/ActionRules.h"

DlgTreasureBox* g_pDlgTreasureBox = nullptr;

DlgTreasureBox::DlgTreasureBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTreasureBox = this;
}

DlgTreasureBox::~DlgTreasureBox() {
    if (g_pDlgTreasureBox == this) g_pDlgTreasureBox = nullptr;
}

bool DlgTreasureBox::OpenFor(std::int32_t bagIndex, std::int32_t templateId, bool bound) {
    if (IsActionBlocked(121, true)) return false;
    bagIndex_ = bagIndex;
    templateId_ = templateId;
    bound_ = bound;
    Show(1);
    return true;
}
