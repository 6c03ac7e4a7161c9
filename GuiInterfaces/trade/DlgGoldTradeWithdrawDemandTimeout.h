// The dialog read from "DlgGoldTrade_WithdrawDemandTimeout.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeWithdrawDemandTimeout : public CHUDDialog {
public:
    DlgGoldTradeWithdrawDemandTimeout();
};
