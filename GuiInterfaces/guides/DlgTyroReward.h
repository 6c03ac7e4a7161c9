// The dialog read from "DlgReward_NewHand.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTyroReward : public CHUDDialog {
public:
    DlgTyroReward();
};
