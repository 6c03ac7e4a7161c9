// The dialog read from "DlgGangBattle_Scoreboard.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangBattle_Scoreboard : public CHUDDialog {
public:
    DlgGangBattle_Scoreboard();
};
