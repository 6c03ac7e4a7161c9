// The dialog read from "DlgGoldTrade_Buy.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTradeBuy : public CHUDDialog {
public:
    DlgGoldTradeBuy();
};
