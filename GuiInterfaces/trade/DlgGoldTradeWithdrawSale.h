// The dialog read from "DlgGoldTrade_WithdrawSale.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeWithdrawSale : public CHUDDialog {
public:
    DlgGoldTradeWithdrawSale();
};
