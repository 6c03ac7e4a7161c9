// The dialog read from "DlgStallHost_Mode.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgStallHost_Mode : public CHUDDialog {
public:
    DlgStallHost_Mode();
};
