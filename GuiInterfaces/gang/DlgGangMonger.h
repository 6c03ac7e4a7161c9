// The dialog read from "DlgGang_Monger.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangMonger : public CHUDDialog {
public:
    DlgGangMonger();
};
