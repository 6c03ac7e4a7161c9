// The dialog read from "DlgFriendPresent_Btn.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgFriendPresent_Btn : public CHUDDialog {
public:
    DlgFriendPresent_Btn();
};
