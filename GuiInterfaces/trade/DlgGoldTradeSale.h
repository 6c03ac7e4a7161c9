// Selling hands of gold into a buy order of the market ("DlgGoldTrade_Sale.xml"): the gold must be in the
// purse, the silver afterwards within its limit and the hands within the order's stock.
#pragma once

#include "GuiInterfaces/trade/GoldTradeTakeDialog.h"

class DlgGoldTradeSale : public GoldTradeTakeDialog {
public:
    DlgGoldTradeSale();
    ~DlgGoldTradeSale() override;

protected:
    bool CheckPurse(const Order& order) const override;
    void AskConfirmation() override;
    void Submit(const Order& order) override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeSale* g_pDlgGoldTradeSale;
