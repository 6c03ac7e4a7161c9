// The dialog read from "DlgAutoPickUp.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgPickUpSetting : public CHUDDialog {
public:
    DlgPickUpSetting();
};
