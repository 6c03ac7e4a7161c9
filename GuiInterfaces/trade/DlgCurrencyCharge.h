// The dialog read from "DlgCurrencyCharge.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgCurrencyCharge : public CHUDDialog {
public:
    DlgCurrencyCharge();
};
