// The dialog read from "DlgChatItemTips.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChatItemTips : public CHUDDialog {
public:
    DlgChatItemTips();
};
