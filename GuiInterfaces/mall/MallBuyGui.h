// The dialog read from "DlgMall_Buy.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class MallBuyGui : public CHUDDialog {
public:
    MallBuyGui();
};
