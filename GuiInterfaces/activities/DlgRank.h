// The dialog read from "DlgRank.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgRank : public CHUDDialog {
public:
    DlgRank();
};
