// The dialog read from "DlgGang_Dispatch.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGang_Dispatch : public CHUDDialog {
public:
    DlgGang_Dispatch();
};
