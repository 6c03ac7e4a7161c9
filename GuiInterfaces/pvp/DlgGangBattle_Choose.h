// The dialog read from "DlgGangBattle_Choose.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangBattle_Choose : public CHUDDialog {
public:
    DlgGangBattle_Choose();
};
