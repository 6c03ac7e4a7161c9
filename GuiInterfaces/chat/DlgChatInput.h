// The dialog read from "DlgChat_Input.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChatInput : public CHUDDialog {
public:
    DlgChatInput();
};
