#include "GuiInterfaces/trade/DlgP2PTrade.h"

DlgP2PTrade* g_pDlgP2PTrade = nullptr;

DlgP2PTrade::DlgP2PTrade() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgP2PTrade = this;
}

DlgP2PTrade::~DlgP2PTrade() {
    if (g_pDlgP2PTrade == this) g_pDlgP2PTrade = nullptr;
}
