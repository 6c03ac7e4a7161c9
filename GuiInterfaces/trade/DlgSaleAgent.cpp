#include "GuiInterfaces/trade/DlgSaleAgent.h"

DlgSaleAgent* g_pDlgSaleAgent = nullptr;

DlgSaleAgent::DlgSaleAgent() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSaleAgent = this;
}

DlgSaleAgent::~DlgSaleAgent() {
    if (g_pDlgSaleAgent == this) g_pDlgSaleAgent = nullptr;
}
