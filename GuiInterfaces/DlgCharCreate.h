// The dialog read from "DlgChar_Create.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgCharCreate : public CHUDDialog {
public:
    DlgCharCreate();
};
