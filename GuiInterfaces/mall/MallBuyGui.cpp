#include "GuiInterfaces/mall/MallBuyGui.h"

MallBuyGui* g_pMallBuyGui = nullptr;

MallBuyGui::MallBuyGui() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMallBuyGui = this;
}

MallBuyGui::~MallBuyGui() {
    if (g_pMallBuyGui == this) g_pMallBuyGui = nullptr;
}
