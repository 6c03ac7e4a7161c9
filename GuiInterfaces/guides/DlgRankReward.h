// The dialog read from "DlgRankReward.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgRankReward : public CHUDDialog {
public:
    DlgRankReward();
};
