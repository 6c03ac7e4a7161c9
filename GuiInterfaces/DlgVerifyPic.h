// The dialog read from "DlgVrfyPic.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgVerifyPic : public CHUDDialog {
public:
    DlgVerifyPic();
};
