// The dialog read from "DlgGoldTrade.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGoldTrade : public CHUDDialog {
public:
    DlgGoldTrade();
};
