// The dialog read from "DlgFellow_List.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgFellowFriends : public CHUDDialog {
public:
    DlgFellowFriends();
};
