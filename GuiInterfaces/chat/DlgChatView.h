// The dialog read from "DlgChat_Top.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChatView : public CHUDDialog {
public:
    DlgChatView();
};
