// Collecting the silver of a completed sale order of the player's own ("DlgGoldTrade_WithdrawSaleDone.xml").
#pragma once

#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

class DlgGoldTradeWithdrawSaleDone : public GoldTradeWithdrawDialog {
public:
    DlgGoldTradeWithdrawSaleDone();
    ~DlgGoldTradeWithdrawSaleDone() override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeWithdrawSaleDone* g_pDlgGoldTradeWithdrawSaleDone;
