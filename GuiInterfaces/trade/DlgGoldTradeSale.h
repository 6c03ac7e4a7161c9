// The dialog read from "DlgGoldTrade_Sale.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeSale : public CHUDDialog {
public:
    DlgGoldTradeSale();
};
