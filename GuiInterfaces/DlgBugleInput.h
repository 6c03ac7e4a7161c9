// The dialog read from "DlgChat_Speaker.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgBugleInput : public CHUDDialog {
public:
    DlgBugleInput();
};
