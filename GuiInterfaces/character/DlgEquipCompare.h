// The dialog read from "DlgEquipCompare.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgEquipCompare : public CHUDDialog {
public:
    DlgEquipCompare();
};
