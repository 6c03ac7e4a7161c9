// The dialog read from "DlgGang_Inquire.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangInquire : public CHUDDialog {
public:
    DlgGangInquire();
};
