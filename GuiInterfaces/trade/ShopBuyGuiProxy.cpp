#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"

ShopBuyGuiProxy* g_pShopBuyGuiProxy = nullptr;

ShopBuyGuiProxy::ShopBuyGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pShopBuyGuiProxy = this;
}

ShopBuyGuiProxy::~ShopBuyGuiProxy() {
    if (g_pShopBuyGuiProxy == this) g_pShopBuyGuiProxy = nullptr;
}
