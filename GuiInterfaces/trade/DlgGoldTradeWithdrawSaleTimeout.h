// The dialog read from "DlgGoldTrade_WithdrawSaleTimeout.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeWithdrawSaleTimeout : public CHUDDialog {
public:
    DlgGoldTradeWithdrawSaleTimeout();
};
