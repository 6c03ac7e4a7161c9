// The dialog read from "DlgVrfyCode.xml" on the login screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgVerifyCode : public CHUDDialog {
public:
    DlgVerifyCode();
};
