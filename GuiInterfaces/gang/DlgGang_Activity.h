// The dialog read from "DlgGang_Activity.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGang_Activity : public CHUDDialog {
public:
    DlgGang_Activity();
};
