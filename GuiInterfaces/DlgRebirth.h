// The dialog read from "DlgRebirth.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgRebirth : public CHUDDialog {
public:
    DlgRebirth();
};
