#include "GuiInterfaces/pvp/DlgPeaceDuel.h"

DlgPeaceDuel* g_pDlgPeaceDuel = nullptr;

DlgPeaceDuel::DlgPeaceDuel() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPeaceDuel = this;
}

DlgPeaceDuel::~DlgPeaceDuel() {
    if (g_pDlgPeaceDuel == this) g_pDlgPeaceDuel = nullptr;
}
