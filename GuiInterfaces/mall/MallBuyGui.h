// The dialog read from "DlgMall_Buy.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class MallBuyGui : public CHUDDialog {
public:
    // Becomes the module-wide instance; purchases are allowed once it is built.
    MallBuyGui();
    ~MallBuyGui() override;
    MallBuyGui(const MallBuyGui&) = delete;
    MallBuyGui& operator=(const MallBuyGui&) = delete;

    // While purchases are not allowed (an item alteration is pending) the mall buys nothing.
    void SetPurchasesAllowed(bool allowed) { purchasesAllowed_ = allowed ? 1 : 0; }
    bool ArePurchasesAllowed() const { return purchasesAllowed_ != 0; }

private:
    std::uint8_t purchasesAllowed_ = 1;
};

// Null while the dialog does not exist.
extern MallBuyGui* g_pMallBuyGui;
