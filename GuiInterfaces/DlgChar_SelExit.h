// The dialog read from "DlgChar_SelExit.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChar_SelExit : public CHUDDialog {
public:
    DlgChar_SelExit();
};
