// The dialog read from "DlgPVPRevenge.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgPVPRevenge : public CHUDDialog {
public:
    DlgPVPRevenge();
};
