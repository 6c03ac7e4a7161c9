// The dialog read from "DlgGoldTrade_WithdrawDemand.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeWithdrawDemand : public CHUDDialog {
public:
    DlgGoldTradeWithdrawDemand();
};
