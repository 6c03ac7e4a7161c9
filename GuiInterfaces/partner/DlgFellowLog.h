// The dialog read from "DlgFellow_Note.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgFellowLog : public CHUDDialog {
public:
    DlgFellowLog();
};
