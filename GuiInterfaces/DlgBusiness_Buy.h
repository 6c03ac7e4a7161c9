// The dialog read from "DlgBusiness_Buy.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgBusiness_Buy : public CHUDDialog {
public:
    DlgBusiness_Buy();
};
