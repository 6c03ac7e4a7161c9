#include "GuiInterfaces/trade/DlgBusiness.h"

DlgBusiness* g_pDlgBusiness = nullptr;

DlgBusiness::DlgBusiness() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgBusiness = this;
}

DlgBusiness::~DlgBusiness() {
    if (g_pDlgBusiness == this) g_pDlgBusiness = nullptr;
}
