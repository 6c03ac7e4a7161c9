// Buying hands of gold from a sale order of the market ("DlgGoldTrade_Buy.xml"): the silver for them must
// be in the purse, the gold afterwards within its limit and the hands within the order's stock.
#pragma once

#include "GuiInterfaces/trade/GoldTradeTakeDialog.h"

class DlgGoldTradeBuy : public GoldTradeTakeDialog {
public:
    DlgGoldTradeBuy();
    ~DlgGoldTradeBuy() override;

protected:
    bool CheckPurse(const Order& order) const override;
    void AskConfirmation() override;
    void Submit(const Order& order) override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeBuy* g_pDlgGoldTradeBuy;
