// The dialog read from "DlgStall_Buy.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgStall_Buy : public CHUDDialog {
public:
    DlgStall_Buy();
};
