// The dialog read from "DlgGoldTrade_EntrustSale.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeEntrustSale : public CHUDDialog {
public:
    DlgGoldTradeEntrustSale();
};
