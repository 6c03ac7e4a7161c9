// The dialog read from "DlgGangStorage.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangStorage : public CHUDDialog {
public:
    DlgGangStorage();
};
