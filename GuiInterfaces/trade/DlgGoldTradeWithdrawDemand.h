// Withdrawing an open buy order of the player's own: the gold bought, the silver not spent and its fee come back ("DlgGoldTrade_WithdrawDemand.xml").
#pragma once

#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

class DlgGoldTradeWithdrawDemand : public GoldTradeWithdrawDialog {
public:
    DlgGoldTradeWithdrawDemand();
    ~DlgGoldTradeWithdrawDemand() override;
};

// Null while the dialog does not exist.
extern DlgGoldTradeWithdrawDemand* g_pDlgGoldTradeWithdrawDemand;
