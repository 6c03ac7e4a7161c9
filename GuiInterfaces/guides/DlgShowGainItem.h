// The dialog read from "DlgGetItem.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgShowGainItem : public CHUDDialog {
public:
    DlgShowGainItem();
};
