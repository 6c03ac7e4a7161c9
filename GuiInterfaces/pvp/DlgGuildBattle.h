// The dialog read from "DlgGangBattle.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGuildBattle : public CHUDDialog {
public:
    DlgGuildBattle();
};
