// The dialog read from "DlgLogin.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgLogin : public CHUDDialog {
public:
    DlgLogin();
};
