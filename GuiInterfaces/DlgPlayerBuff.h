// The dialog read from "DlgChar_Buff.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgPlayerBuff : public CHUDDialog {
public:
    DlgPlayerBuff();
};
