// The dialog read from "DlgTreasurePrize.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTreasurePrize : public CHUDDialog {
public:
    explicit DlgTreasurePrize(CHUDWindow* parent);
};
