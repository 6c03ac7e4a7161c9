// The dialog read from "Dlg_Equipment_Life.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgFray : public CHUDDialog {
public:
    DlgFray();
};
