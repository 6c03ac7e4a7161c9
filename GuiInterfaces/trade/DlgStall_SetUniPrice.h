// The dialog read from "DlgStall_SetUniPrice.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgStall_SetUniPrice : public CHUDDialog {
public:
    DlgStall_SetUniPrice();
};
