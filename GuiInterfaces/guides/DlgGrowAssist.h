// The dialog read from "DlgGrowAssist.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGrowAssist : public CHUDDialog {
public:
    DlgGrowAssist();
};
