// The dialog read from "DlgClan_Join.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgClanEasyJoin : public CHUDDialog {
public:
    DlgClanEasyJoin();
};
