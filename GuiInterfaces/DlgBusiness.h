// The dialog read from "DlgBusiness.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgBusiness : public CHUDDialog {
public:
    DlgBusiness();
};
