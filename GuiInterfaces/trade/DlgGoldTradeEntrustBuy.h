// The dialog read from "DlgGoldTrade_EntrustBuy.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeEntrustBuy : public CHUDDialog {
public:
    DlgGoldTradeEntrustBuy();
};
