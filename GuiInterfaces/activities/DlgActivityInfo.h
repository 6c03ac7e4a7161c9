// The dialog read from "DlgActivityInfo.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgActivityInfo : public CHUDDialog {
public:
    DlgActivityInfo();
};
