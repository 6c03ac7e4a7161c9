// The dialog read from "DlgTreasureBox.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTreasureBox : public CHUDDialog {
public:
    DlgTreasureBox();
};
