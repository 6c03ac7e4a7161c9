// Placing a buy order of the player's own ("DlgGoldTrade_EntrustBuy.xml"): the total in silver and a fee
// of total × fee rate in silver, both paid from the purse when the order is placed.
#pragma once

#include "GuiInterfaces/trade/GoldTradeEntrustDialog.h"

class DlgGoldTradeEntrustBuy : public GoldTradeEntrustDialog {
public:
    DlgGoldTradeEntrustBuy();
    ~DlgGoldTradeEntrustBuy() override;


protected:
    std::int64_t FeeOf(std::int32_t hands, std::int64_t unitPrice) const override;
    bool CheckPurse(std::int32_t hands, std::int64_t unitPrice) const override;
    const char* ConfirmTextKey() const override;
    std::uint8_t Action() const override;
    void RefusePrice() const override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeEntrustBuy* g_pDlgGoldTradeEntrustBuy;
