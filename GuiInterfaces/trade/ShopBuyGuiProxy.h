// The dialog read from "DlgNPCShop_Buy.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class ShopBuyGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    ShopBuyGuiProxy();
    ~ShopBuyGuiProxy() override;
    ShopBuyGuiProxy(const ShopBuyGuiProxy&) = delete;
    ShopBuyGuiProxy& operator=(const ShopBuyGuiProxy&) = delete;
};

// Null while the dialog does not exist.
extern ShopBuyGuiProxy* g_pShopBuyGuiProxy;
