// Placing a sale order of the player's own ("DlgGoldTrade_EntrustSale.xml"): the hands of gold and a fee of
// hands × fee rate in gold, both paid from the purse when the order is placed. Hiding it plays no sound and
// fires no hide event.
#pragma once

#include "GuiInterfaces/trade/GoldTradeEntrustDialog.h"

class DlgGoldTradeEntrustSale : public GoldTradeEntrustDialog {
public:
    DlgGoldTradeEntrustSale();
    ~DlgGoldTradeEntrustSale() override;

    int OnInitDialog() override;
    void OnHide() override;

protected:
    std::int64_t FeeOf(std::int32_t hands, std::int64_t unitPrice) const override;
    bool CheckPurse(std::int32_t hands, std::int64_t unitPrice) const override;
    const char* ConfirmTextKey() const override;
    std::uint8_t Action() const override;
    void RefusePrice() const override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeEntrustSale* g_pDlgGoldTradeEntrustSale;
