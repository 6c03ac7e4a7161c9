// Collecting the gold of a completed buy order of the player's own ("DlgGoldTrade_WithdrawDemandDone.xml").
#pragma once

#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

class DlgGoldTradeWithdrawDemandDone : public GoldTradeWithdrawDialog {
public:
    DlgGoldTradeWithdrawDemandDone();
    ~DlgGoldTradeWithdrawDemandDone() override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeWithdrawDemandDone* g_pDlgGoldTradeWithdrawDemandDone;
