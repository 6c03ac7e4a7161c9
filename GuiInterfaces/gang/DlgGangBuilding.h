// The dialog read from "DlgGangBuilding.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangBuilding : public CHUDDialog {
public:
    DlgGangBuilding();
};
