// Withdrawing a timed-out buy order of the player's own: the gold bought, the silver not spent and its fee come back ("DlgGoldTrade_WithdrawDemandTimeout.xml").
#pragma once

#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

class DlgGoldTradeWithdrawDemandTimeout : public GoldTradeWithdrawDialog {
public:
    DlgGoldTradeWithdrawDemandTimeout();
    ~DlgGoldTradeWithdrawDemandTimeout() override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeWithdrawDemandTimeout* g_pDlgGoldTradeWithdrawDemandTimeout;
