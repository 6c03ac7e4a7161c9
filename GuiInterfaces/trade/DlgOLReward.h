// The dialog read from "DlgOLReward.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgOLReward : public CHUDDialog {
public:
    DlgOLReward();
};
