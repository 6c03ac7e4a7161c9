// The dialog read from "DlgVip_MiniBtn.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgVip_MiniBtn : public CHUDDialog {
public:
    DlgVip_MiniBtn();
};
