#include "GuiInterfaces/trade/DlgBusiness_Buy.h"

DlgBusiness_Buy* g_pDlgBusiness_Buy = nullptr;

DlgBusiness_Buy::DlgBusiness_Buy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgBusiness_Buy = this;
}

DlgBusiness_Buy::~DlgBusiness_Buy() {
    if (g_pDlgBusiness_Buy == this) g_pDlgBusiness_Buy = nullptr;
}
