#include "GuiInterfaces/guides/DlgGrowAssist.h"

DlgGrowAssist* g_pDlgGrowAssist = nullptr;

DlgGrowAssist::DlgGrowAssist() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGrowAssist = this;
}

DlgGrowAssist::~DlgGrowAssist() {
    if (g_pDlgGrowAssist == this) g_pDlgGrowAssist = nullptr;
}
