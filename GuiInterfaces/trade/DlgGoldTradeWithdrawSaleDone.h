// The dialog read from "DlgGoldTrade_WithdrawSaleDone.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeWithdrawSaleDone : public CHUDDialog {
public:
    DlgGoldTradeWithdrawSaleDone();
};
