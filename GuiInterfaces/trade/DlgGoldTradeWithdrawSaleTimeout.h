// Withdrawing a timed-out sale order of the player's own: the unsold gold and its fee come back with the silver of what was sold ("DlgGoldTrade_WithdrawSaleTimeout.xml").
#pragma once

#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

class DlgGoldTradeWithdrawSaleTimeout : public GoldTradeWithdrawDialog {
public:
    DlgGoldTradeWithdrawSaleTimeout();
    ~DlgGoldTradeWithdrawSaleTimeout() override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeWithdrawSaleTimeout* g_pDlgGoldTradeWithdrawSaleTimeout;
