// The dialog read from "DlgChar_Rotate.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgCharRotate : public CHUDDialog {
public:
    DlgCharRotate();
};
