// The dialog read from "DlgTussle_Scoreboard.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTussleState : public CHUDDialog {
public:
    DlgTussleState();
};
