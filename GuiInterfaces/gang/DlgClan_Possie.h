// The dialog read from "DlgClan_Possie.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgClan_Possie : public CHUDDialog {
public:
    DlgClan_Possie();
};
