// The dialog read from "DlgItemPassword.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgItemPassword : public CHUDDialog {
public:
    DlgItemPassword();
};
