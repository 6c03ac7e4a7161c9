// The dialog read from "DlgGang_Technology.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGang_Technology : public CHUDDialog {
public:
    DlgGang_Technology();
};
