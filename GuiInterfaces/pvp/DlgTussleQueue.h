// The dialog read from "DlgPVPWait.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgTussleQueue : public CHUDDialog {
public:
    DlgTussleQueue();
};
