// The dialog read from "DlgInstanceTeam.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgInstanceQueue : public CHUDDialog {
public:
    DlgInstanceQueue();
};
