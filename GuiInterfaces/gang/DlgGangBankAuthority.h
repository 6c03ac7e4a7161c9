// The dialog read from "DlgGangStorage_MoneyRightSet.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangBankAuthority : public CHUDDialog {
public:
    DlgGangBankAuthority();
};
