// The dialog read from "DlgConsumptionGuide.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgInsufGold : public CHUDDialog {
public:
    DlgInsufGold();
};
