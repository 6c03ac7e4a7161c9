// The dialog read from "DlgGangAppoint.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgGangAppoint : public CHUDDialog {
public:
    DlgGangAppoint();
};
