// The dialog read from "DlgLogo.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgLogo : public CHUDDialog {
public:
    DlgLogo();
};
