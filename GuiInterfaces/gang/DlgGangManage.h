// The dialog read from "DlgGangManage.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangManage : public CHUDDialog {
public:
    DlgGangManage();
};
