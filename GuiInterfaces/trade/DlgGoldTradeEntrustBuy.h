// Placing a buy order of the player's own ("DlgGoldTrade_EntrustBuy.xml"): the total in silver and a fee
// of total × fee rate in silver, both paid from the purse when the order is placed.
#pragma once

#include "GuiInterfaces/trade/GoldTradeEntrustDialog.h"

class DlgGoldTradeEntrustBuy : public GoldTradeEntrustDialog {
public:
    DlgGoldTradeEntrustBuy();
    ~DlgGoldTradeEntrustBuy() override;

    std::int64_t Fee() const override;

protected:
    bool CheckPurse() const override;
    const char* ConfirmTextKey() const override;
    std::uint8_t Action() const override;
    void RefusePrice() const override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeEntrustBuy* g_pDlgGoldTradeEntrustBuy;
