#include "GuiInterfaces/settings/DlgSystOpt.h"

DlgSystOpt* g_pDlgSystOpt = nullptr;

DlgSystOpt::DlgSystOpt() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSystOpt = this;
}

DlgSystOpt::~DlgSystOpt() {
    if (g_pDlgSystOpt == this) g_pDlgSystOpt = nullptr;
}
