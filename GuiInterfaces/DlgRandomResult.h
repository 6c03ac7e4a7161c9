// The dialog read from "DlgRandomResult.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgRandomResult : public CHUDDialog {
public:
    DlgRandomResult();
};
