#include "GuiInterfaces/trade/DlgMake.h"

DlgMake* g_pDlgMake = nullptr;

DlgMake::DlgMake() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMake = this;
}

DlgMake::~DlgMake() {
    if (g_pDlgMake == this) g_pDlgMake = nullptr;
}
