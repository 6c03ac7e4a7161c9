// The dialog read from "DlgGoldTrade_WithdrawDemandDone.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeWithdrawDemandDone : public CHUDDialog {
public:
    DlgGoldTradeWithdrawDemandDone();
};
