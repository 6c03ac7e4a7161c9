// Withdrawing an open sale order of the player's own: the unsold gold and its fee come back with the silver of what was sold ("DlgGoldTrade_WithdrawSale.xml").
#pragma once

#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

class DlgGoldTradeWithdrawSale : public GoldTradeWithdrawDialog {
public:
    DlgGoldTradeWithdrawSale();
    ~DlgGoldTradeWithdrawSale() override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeWithdrawSale* g_pDlgGoldTradeWithdrawSale;
