// The dialog read from "DlgVemuLogin.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgVemuLogin : public CHUDDialog {
public:
    DlgVemuLogin();
};
