#include "GuiInterfaces/trade/DlgNpcShop.h"

DlgNpcShop* g_pDlgNpcShop = nullptr;

DlgNpcShop::DlgNpcShop() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgNpcShop = this;
}

DlgNpcShop::~DlgNpcShop() {
    if (g_pDlgNpcShop == this) g_pDlgNpcShop = nullptr;
}
