// The dialog read from "DlgReName.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgRename : public CHUDDialog {
public:
    DlgRename();
};
