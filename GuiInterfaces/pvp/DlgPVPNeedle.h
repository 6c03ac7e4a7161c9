// The dialog read from "DlgPVPNeedle.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgPVPNeedle : public CHUDDialog {
public:
    DlgPVPNeedle();
};
