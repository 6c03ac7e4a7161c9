#include "GuiInterfaces/guides/DlgRankReward.h"

DlgRankReward* g_pDlgRankReward = nullptr;

DlgRankReward::DlgRankReward() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgRankReward = this;
}

DlgRankReward::~DlgRankReward() {
    if (g_pDlgRankReward == this) g_pDlgRankReward = nullptr;
}
