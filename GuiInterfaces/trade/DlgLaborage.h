// The dialog read from "DlgSalary.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgLaborage : public CHUDDialog {
public:
    DlgLaborage();
};
